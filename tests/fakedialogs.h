#pragma once

#include "skin/userdialogs.h"

#include <QStringList>

#include <deque>

// Records what the core says to the user and answers its questions from a script.
class FakeDialogs : public lsp::UserDialogs {
public:
    void showMessage(const QString &text) override { messages << text; }
    void showError(const QString &text) override { errors << text; }
    bool confirm(const QString &text) override
    {
        questions << text;
        return confirmAnswer;
    }
    std::optional<QString> chooseSkinFile() override
    {
        ++openDialogs;
        if (openAnswers.empty())
            throw std::runtime_error("the open dialog was shown more often than the test expected");
        std::optional<QString> answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }

    QStringList messages;
    QStringList errors;
    QStringList questions;
    bool confirmAnswer = true;
    int openDialogs = 0;
    std::deque<std::optional<QString>> openAnswers;
};
