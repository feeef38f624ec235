#include "usage.h"

#include "step_kinds.h"

std::string usageLine() {
  return "usage: vlxr-host [--plugin FILE] [--json] [info | get PROPERTY | call FUNCTION | run SCENARIO... | demo]";
}

std::string usageText() {
  return usageLine() +
         std::string(
             "\n"
             "\n"
             "Loads the plug-in module (by default VelmoLegacyInput2027.dlc next to this program) through the\n"
             "host's plug-in loader, initialises it and runs the command:\n"
             "  info              the module's description, version and classes, and the listing of the\n"
             "                    interface \"VLXRNativeBridge\" with a few read-only calls (the default)\n"
             "  get PROPERTY      reads a property of the bridge from script\n"
             "  call FUNCTION     calls a bridge function that takes no arguments from script\n"
             "  run SCENARIO...   runs scenario files one after another, each in a fresh host, and writes\n"
             "                    their transcript\n"
             "  demo              runs the built-in tour scenario\n"
             "  --json            writes the transcript as JSON lines, one object per line\n"
             "\n"
             "Scenario files: one step per line, words separated by blanks, \"strings\" with \\\" \\\\ \\n \\t,\n"
             "blank lines ignored; a # that begins a line or stands alone as a word starts a comment. Steps:\n"
             "\n") +
         stepKindSummary() +
         "\n"
         "Arguments of calls: integers, numbers, true, false, undefined, \"strings\", window:NAME, node:NAME,\n"
         "handles:LIST (node names separated by , or |, given as their animatable handles), identity,\n"
         "translate:X,Y,Z, matrix: and twelve numbers, $NAME (a result saved with `as NAME`), fn:NAME.\n"
         "Answers (after `on ...` and `function NAME`): set PROPERTY VALUE, get PROPERTY, call FUNCTION\n"
         "[ARGUMENT...], primitive NAME [ARGUMENT...], write PARAMETER VALUE|argument (input only),\n"
         "error \"TEXT\", pump [mouse|keys], return VALUE (functions only), input STEP (an input step run\n"
         "from the answer), queue STEP (the same, its messages left queued), escape on|off (the host's\n"
         "Escape checking), shutdown (LibShutdown now).\n"
         "\n"
         "Transcript: one line per script event (code, name, the properties its script may use), script call\n"
         "with its result or error, controller dispatch, action report, fault-log line (tick count shown as\n"
         "[t]), failed expectation (FAILED FILE:LINE: step: expected ..., found ...) and step error, in order;\n"
         "lines made inside a script event are indented. Each scenario ends with an end line.\n"
         "\n"
         "Exit status: 0 success (every expectation held), 1 a failed expectation or script call, 2 a usage\n"
         "or scenario file error (FILE:LINE: message on standard error), 3 when the plug-in cannot be loaded.\n";
}
