#pragma once

#include <QString>

#include <functional>
#include <source_location>

class QWidget;

// What the program asks the user and what it takes from a list, as it happens: every question
// asked through the message box, every row taken, every row read from a list where nobody chose
// one. Nothing is kept here; a watch (the tests install one) hears each as it comes.
namespace ui {

struct Choice
{
    enum class Kind
    {
        Question,      // a box with more than an OK button, asked through MsgBox or an Ask function
        Take,          // a row taken from a list (TakenRow)
        RowNobodyChose // FlexGrid::Row() read where the list has no current row
    };
    Kind kind = Kind::Question;
    QString window;  // the window it happened in (objectName, else its class)
    QString control; // the list, or the box the keys were in as a question came up
    // A question's text, title, buttons with icon and default, and what its Yes does as the asking
    // function says (YesDoesName), empty when it was asked through MsgBox itself.
    QString prompt;
    QString title;
    int style = 0;
    QString yes;
    bool chosen = false; // a take: a row was chosen
    std::source_location where;
};

using ChoiceWatch = std::function<void(const Choice&)>;
// Installs the watch (empty: none) and answers the one it replaces.
ChoiceWatch WatchChoices(ChoiceWatch watch);
bool ChoicesWatched();
// Hands `choice` to the watch, if any.
void NoteChoice(const Choice& choice);

// The name of the window `widget` stands in: the widget of its frame inside the main window's work
// area, else its top-level window; its objectName, else its class.
QString WindowName(const QWidget* widget);

// Whether `widget` is a box MsgBox is showing (any other message box is built outside it).
bool IsAskedBox(const QWidget* widget);

} // namespace ui
