#pragma once
// Hooks for tests: records every message box and answers with a chosen button; restores the defaults after.
#include <vector>

#include "framework/core/CString.h"
#include "framework/core/UiHooks.h"

class RecordedMessageBoxes {
public:
    explicit RecordedMessageBoxes(int answer = fw::kIdOk) : m_answer(answer) {
        fw::SetMessageBoxHandler([this](const CString& text, unsigned type) {
            texts.push_back(text);
            types.push_back(type);
            return m_answer;
        });
    }
    ~RecordedMessageBoxes() {
        fw::SetMessageBoxHandler({});
        fw::SetSavePathHandler({});
    }
    void Answer(int answer) { m_answer = answer; }

    std::vector<CString> texts;
    std::vector<unsigned> types;

private:
    int m_answer;
};
