#include "model/Edition.h"

namespace model {

std::string_view EditionCode(Edition edition)
{
    switch (edition) {
    case Edition::CL:
        return "CL";
    case Edition::WC:
        return "WC";
    case Edition::AD:
        return "AD";
    }
    return {};
}

std::optional<Edition> EditionFromCode(std::string_view code)
{
    for (Edition edition : {Edition::CL, Edition::WC, Edition::AD}) {
        if (EditionCode(edition) == code)
            return edition;
    }
    return std::nullopt;
}

long long OwnStringThreshold(Edition edition)
{
    switch (edition) {
    case Edition::CL:
        return 43565;
    case Edition::WC:
        return 49134;
    case Edition::AD:
        return 70524;
    }
    return 0;
}

} // namespace model
