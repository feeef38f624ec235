#include "usage.h"

#include "step_kinds.h"

std::string usageLine() {
  return "usage: vlxr-host [--plugin FILE] [--json] [--version] [info | get PROPERTY | call FUNCTION | run SCENARIO... | demo | reference]";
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
             "  reference         the bridge's functions, properties, script events and CompatMask bits\n"
             "  --version         the harness's version and the plug-in's\n"
             "  --json            writes the transcript, or what info, get, call and reference show, as JSON\n"
             "                    lines, one object per line\n"
             "\n"
             "Scenario files: UTF-8, one step per line, words separated by blanks, \"strings\" with \\\" \\\\ \\n\n"
             "\\t \\r \\u{HEX}, blank lines ignored; a # that begins a line or stands alone as a word starts a\n"
             "comment. Every problem of a file's text is listed before it runs. Steps:\n"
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
         "lines made inside a script event are indented; strings are shown as a scenario writes them. Each\n"
         "scenario ends with an end line; several files get a header each and a closing summary.\n"
         "\n"
         "Exit status: 0 success (every expectation held), 1 a failed expectation, a script error that no\n"
         "expect error looks at, a step that failed otherwise or a failed script call, 2 a usage or scenario\n"
         "file error (FILE:LINE: message on standard error), 3 when the plug-in cannot be loaded.\n";
}
