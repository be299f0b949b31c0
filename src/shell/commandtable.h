#pragma once
// The texts, status tips, keys and icons of the commands.
#include <QKeySequence>
#include <QList>

struct CommandInfo
{
    int id;
    const char* text;    // menu text; a tab is followed by key text shown but not bound
    const char* tip;     // status bar text and tool tip (empty: none)
    const char* icon;    // icon key (empty: none), see shellicons.h
};

// Every command the shell knows, in no particular order.
const QList<CommandInfo>& CommandTable();
const CommandInfo* FindCommand(int id);

// The keys bound to a command (the accelerator table).
QList<QKeySequence> CommandShortcuts(int id);
