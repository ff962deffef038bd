#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovalis"));
    QLabel placeholder(QStringLiteral("Trovalis"));
    placeholder.setWindowTitle(QStringLiteral("Trovalis"));
    placeholder.resize(973, 794);
    placeholder.show();
    return QApplication::exec();
}
