/*
 * Stands in for the user in tests: each call is logged in a public list or counter, and the answer
 * comes from fields that the test fills in beforehand. Yes-or-no questions and the open dialog
 * take queued answers in order, while the other questions repeat one fixed answer. The logs are
 * never cleared here, so they add up over the life of the object.
 */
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
        if (!confirmAnswers.empty()) {
            const bool answer = confirmAnswers.front();
            confirmAnswers.pop_front();
            return answer;
        }
        return confirmAnswer;
    }
    std::optional<QString> chooseSkinFile() override
    {
        // Counted before the check, so the call that throws is included.
        ++openDialogs;
        // Unlike confirm, there is no fallback: each expected dialog needs its own queued entry,
        // and an empty optional counts as one.
        if (openAnswers.empty())
            throw std::runtime_error("the open dialog was shown more often than the test expected");
        std::optional<QString> answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }

    SaveChoice askToSave(const QString &text) override
    {
        questions << text;
        return saveAnswer;
    }
    std::optional<QString> chooseArchiveSkin(const QString &archive, const QStringList &skins) override
    {
        // Archive "a.zip" with skins "x" and "y" is logged as "a.zip: x, y".
        questions << archive + QStringLiteral(": ") + skins.join(QStringLiteral(", "));
        return archiveSkinAnswer;
    }
    std::optional<QString> chooseUnpackFolder(const QString &text) override
    {
        questions << text;
        return unpackAnswer;
    }
    std::optional<QString> chooseArchiveFile(const QString &offered) override
    {
        offeredArchives << offered;
        return archiveAnswer;
    }
    QStringList messages;
    QStringList errors;
    QStringList offeredArchives;
    std::optional<QString> archiveAnswer;
    QStringList questions;
    bool confirmAnswer = true;
    // answers to the next questions, in turn; then confirmAnswer
    std::deque<bool> confirmAnswers;
    SaveChoice saveAnswer = SaveChoice::Cancel;
    int openDialogs = 0;
    std::deque<std::optional<QString>> openAnswers;
    std::optional<QString> archiveSkinAnswer;
    std::optional<QString> unpackAnswer;
};
