// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <vector>

#include "model/RandomSource.h"

// Answers draws from a queue and records the range of every draw asked for.
class ScriptedRandomSource : public model::RandomSource {
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<int> answers) : answers_(answers) {}

    void Queue(int answer) { answers_.push_back(answer); }

    // The count is recorded before the queue is checked, so an unexpected draw still shows in
    // AskedCounts. With no answers left it adds a non-fatal test failure and answers 0. Queued
    // answers are returned as they are, even when outside 0..count-1.
    int NextIndex(int count) override
    {
        askedCounts_.push_back(count);
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected draw from 0.." << count - 1;
            return 0;
        }
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    const std::vector<int>& AskedCounts() const { return askedCounts_; }
    // Lets a test check that every queued answer was drawn.
    bool AllAnswersUsed() const { return answers_.empty(); }

private:
    std::deque<int> answers_;
    std::vector<int> askedCounts_;
};
