// EdCommandLine.h - running commands: by name at the command prompt, posted as text, or
// synchronously from code (acedCommand), with a record of every run that tests can read.
//
// A name is looked up in the command stack (global, then local name, ignoring case; the prefixes
// "." and "_" are dropped), then among the LISP functions of the current document as "C:name".
// While a command runs, the module that registered it counts as the running module. A command
// fails when the name is unknown, when its handler throws, when one of its prompts is cancelled
// because no answer was left, or when it says so (EdSetCommandFailed).
#pragma once

#include "cad/EdCodes.h"

#include <string>
#include <string_view>
#include <vector>

struct resbuf;

// One command run: its name and the arguments of a synchronous call, and how it ended.
struct EdCommandRecord {
  std::vector<std::string> args; // args[0] is the name as given
  bool synchronous = false;      // acedCommand rather than the command prompt
  int status = RTNORM;           // RTNORM ended, RTCAN cancelled, RTERROR unknown or failed
};

// Runs one command as typed at the command prompt. RTNORM when it ran to its end, RTCAN when it
// was cancelled, RTERROR when it is unknown (the command line says so) or failed.
int EdRunCommand(std::string_view name);

// The host's command loop: asks the responder for command names (posted text first) and runs them
// until no answer is left. An empty answer repeats the last command.
// What one command of the loop cost: the process's CPU seconds (all its threads) and the wall
// seconds from the command's start to its end, answers included.
struct EdCommandCost {
  std::string name;
  double cpuSeconds = 0;
  double wallSeconds = 0;
};
struct EdLoopResult {
  int commands = 0; // commands run
  int failures = 0; // unknown, failed or cancelled for lack of answers
  bool ranOutMidPrompt = false;
  std::vector<EdCommandCost> costs; // each command run, in order
};
EdLoopResult EdCommandLoop();
// Runs the commands posted so far (acedPostCommand), as the host does when a command ends.
EdLoopResult EdRunPostedCommands();

// Queues text for the command line, run when the current command has ended: command names and
// answers separated by blanks or newlines, escape characters cancelling what is pending. Returns
// RTNORM (RTERROR for null).
int acedPostCommand(const char* text);

// Runs a command synchronously with its arguments: (type, value) pairs ended by RTNONE or 0; the
// first is the command name (RTSTR). Texts are RTSTR (an empty text is Enter), numbers RTREAL,
// RTANG, RTSHORT, RTLONG (passed as int), points RTPOINT and RT3DPOINT (const double*), entities
// RTENAME and selection sets RTPICKS (ads_name). The arguments answer the command's prompts; a
// prompt left without one is cancelled. Answers left over start the next command.
int acedCommand(int type, ...);

// Marks the running command as failed (it ends normally, but the host reports the failure).
void EdSetCommandFailed();
// The name of the command running now (empty at the command prompt).
std::string EdCurrentCommand();

// Every command run since the last clear, in order.
const std::vector<EdCommandRecord>& EdCommandLog();
void EdClearCommandLog();

// The answer text that stands for an entity or a selection set given by name (ads_name).
std::string EdNameAnswer(bool selectionSet, long long token);
