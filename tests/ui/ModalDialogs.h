#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ferun::testing_ui {

// Runs `action`, which is expected to open modal dialogs, and answers each one with `answer`
// (called with the dialog; it should close it). Returns how many dialogs were answered. A poll of
// 0 ms answers a dialog as soon as its event loop runs, for tests that open thousands of them.
inline int answerModalDialogs(const std::function<void()>& action, const std::function<void(QWidget*)>& answer,
                              int pollMilliseconds = 20)
{
    int answered = 0;
    QTimer poll;
    poll.setInterval(pollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++answered;
            answer(modal);
        }
    });
    poll.start();
    action();
    poll.stop();
    return answered;
}

// Answers the window's "Сохранить изменения?" question with `button`; false when `modal` is another
// dialog. Helpers that replace the typed beam on purpose answer it with "Нет".
inline bool answerSaveQuestion(QWidget* modal, QMessageBox::StandardButton button = QMessageBox::No)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || box->text() != "Сохранить изменения?")
        return false;
    box->button(button)->click();
    return true;
}

// Answers a save dialog's question "Файл … уже существует. Заменить его?" with `button`; false when
// `modal` is another dialog. Helpers that save over a file on purpose answer it with "Да".
inline bool answerReplaceQuestion(QWidget* modal, QMessageBox::StandardButton button = QMessageBox::Yes)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->text().endsWith(" уже существует.\nЗаменить его?"))
        return false;
    box->button(button)->click();
    return true;
}

// Types `path` into a file dialog's name field and accepts it, as a user would. Whatever the folder
// listing has selected by then (it loads in the background, and selects the proposed file once it
// finds it) gives way to the typed name, as it does for a user typing into the focused field.
inline void acceptTypedFile(QFileDialog* dialog, const QString& path)
{
    for (auto* view : dialog->findChildren<QAbstractItemView*>())
        view->clearSelection();
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept takes the typed name
}

// How a file command's dialogs are answered by runFileCommand.
struct FileCommandAnswers {
    QString path;                                        // typed into the file dialog; empty: cancel it
    QMessageBox::StandardButton save = QMessageBox::No;  // the answer to "Сохранить изменения?"
    std::function<bool(QWidget*)> first;                 // sees every dialog first; true: it answered it
    std::function<void(QFileDialog*)> look;              // sees the file dialog before it is answered
};

// What a file command showed: how many dialogs were answered, and the texts of its message boxes
// other than the two questions, one after another.
struct FileCommandRun {
    int dialogs = 0;
    QString messages;
};

// Runs a file command (open, save, export) as a user would: the unsaved-changes question is answered
// with `answers.save`, the replace question with "Да", the file dialog with `answers.path`; any other
// message box is read and closed, any other dialog cancelled.
inline FileCommandRun runFileCommand(const std::function<void()>& action, const FileCommandAnswers& answers)
{
    FileCommandRun run;
    run.dialogs = answerModalDialogs(action, [&](QWidget* modal) {
        if (answers.first && answers.first(modal))
            return;
        if (answerSaveQuestion(modal, answers.save) || answerReplaceQuestion(modal))
            return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (answers.look)
                answers.look(dialog);
            if (answers.path.isEmpty())
                dialog->reject();
            else
                acceptTypedFile(dialog, answers.path);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            run.messages += box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
    return run;
}

// The same, the unsaved-changes question answered "Нет" and the file dialog with `path`.
inline FileCommandRun runFileCommand(const std::function<void()>& action, const QString& path)
{
    return runFileCommand(action, FileCommandAnswers{path, QMessageBox::No, {}, {}});
}

// The text of the message box the action shows, closing it; empty when none appeared.
inline QString messageBoxText(const std::function<void()>& action)
{
    QString text;
    answerModalDialogs(action, [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text += box->text();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    return text;
}

// A guard for tests that must not block on a modal dialog: any dialog that appears is closed and
// counted, so the test ends and can assert that none came.
class UnexpectedDialogs {
public:
    UnexpectedDialogs()
    {
        m_poll.setInterval(50);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++m_count;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_poll.start();
    }
    int count() const { return m_count; }

private:
    QTimer m_poll;
    int m_count = 0;
};

} // namespace ferun::testing_ui
