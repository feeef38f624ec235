// The transcript of a run: one record per script event, script call, controller dispatch, action
// report, fault-log line, failed expectation and step error, in order, written as text lines or as JSON
// lines with the same content.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct TranscriptRecord {
  std::string kind;  // event, call, get, set, primitive, function, input, action, log, failed,
                     // error, end; scenario, scenarioError, summary around the runs
  std::string text;  // the text line without its indentation
  // The step that led to the record.
  std::string file;
  int line = 0;
  // Nesting: 0 for a record of the step itself, 1 for one made inside a script event it caused, ...
  int depth = 0;
  // The record's details by name, in order, as shown in the text.
  std::vector<std::pair<std::string, std::string>> fields;
};

enum class TranscriptFormat { text, jsonLines };

class Transcript {
 public:
  Transcript(std::ostream& out, TranscriptFormat format) : out_(out), format_(format) {}

  void write(const TranscriptRecord& record);
  TranscriptFormat format() const { return format_; }

 private:
  std::ostream& out_;
  TranscriptFormat format_;
};
