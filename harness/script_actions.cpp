#include "script_actions.h"

#include <hostctl/script_calls.h>
#include <hostctl/script_globals.h>

#include <functional>
#include <vector>

#include "scenario_run.h"
#include "script_arguments.h"
#include "script_values.h"
#include "step_words.h"
#include "text.h"

namespace {

constexpr const wchar_t* primitives[] = {L"VelmoGetLegacyInputClass", L"VelmoSilentRefresh"};

// Runs a script call and records it as `shown` with " = result" (unless the call gives none) or
// " error: message".
void recordCall(ScenarioRun& run, const std::string& kind, const std::string& shown,
                std::vector<std::pair<std::string, std::string>> fields, const std::function<Value*()>& call,
                HandleMeaning meaning, const std::string& saveAs = {}, bool givesResult = true) {
  std::string result;
  std::optional<std::string> error;
  try {
    Value* value = run.kept().keep(call());
    if (!saveAs.empty()) run.kept().save(saveAs, value);
    result = displayValue(value, run.names(), meaning);
  } catch (const HostScriptException& failure) {
    error = toUtf8(failure.message());
  } catch (const HostSDK::Util::Exception& failure) {
    error = toUtf8(failure.GetMessage());
  }
  // The expectations after a step look at the step's own call, not at those of the answers it caused.
  if (!run.nested()) {
    StepObservations& observed = run.observations();
    observed.called = true;
    observed.result = result;
    observed.error = error;
  }
  if (error || givesResult) fields.emplace_back(error ? "error" : "result", error ? *error : result);
  run.record(kind, shown + (error ? " error: " + *error : givesResult ? " = " + result : ""), std::move(fields));
}

struct Arguments {
  std::vector<Value*> values;
  std::vector<std::string> shown;
  std::string saveAs;
};

Arguments arguments(ScenarioRun& run, const Step& step, size_t first) {
  Arguments result;
  size_t end = step.words.size();
  // With F 1 as r and first = 1, there are four words and the third is "as": the result is saved
  // as r and 1 is the one argument. A quoted "as" is an ordinary argument, and so is an "as" with
  // no word after it.
  if (end >= first + 2 && !step.words[end - 2].quoted && step.words[end - 2].text == "as") {
    result.saveAs = step.words[end - 1].text;
    end -= 2;
  }
  for (size_t index = first; index < end; ++index) {
    result.values.push_back(scriptArgument(run, step, step.words[index]));
    result.shown.push_back(step.words[index].source);
  }
  return result;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) appendSeparated(text, ", ", part);
  return text;
}

}  // namespace

void callBridgeFunction(ScenarioRun& run, const Step& step, size_t first) {
  const std::string name = step.words.at(first).text;
  const FPFunctionDef& function = requireFunction(run.bridge(), step, name);
  Arguments args = arguments(run, step, first + 1);
  const std::string shown = name + "(" + joined(args.shown) + ")";
  recordCall(run, "call", "call " + shown, {{"function", name}, {"arguments", joined(args.shown)}},
             [&] { return hostctl::callFromScript(run.bridge(), fromUtf8(name).c_str(), args.values); }, resultMeaning(function), args.saveAs);
  if (RunObserver* observer = run.observer()) observer->bridgeFunctionCalled(run, name);
}

void getBridgeProperty(ScenarioRun& run, const Step& step, size_t first) {
  const std::string name = step.words.at(first).text;
  const FPPropDef& property = requireProperty(run.bridge(), step, name);
  recordCall(run, "get", "get " + name, {{"property", name}},
             [&] { return hostctl::getProperty(run.bridge(), fromUtf8(name).c_str()); }, propertyMeaning(property));
}

void setBridgeProperty(ScenarioRun& run, const Step& step, size_t first) {
  const std::string name = step.words.at(first).text;
  requireProperty(run.bridge(), step, name);
  Value* value = scriptArgument(run, step, step.words.at(first + 1));
  const std::string shown = step.words[first + 1].source;
  recordCall(run, "set", "set " + name + " " + shown, {{"property", name}, {"value", shown}}, [&]() -> Value* {
    hostctl::setProperty(run.bridge(), fromUtf8(name).c_str(), value);
    return &ok;
  }, HandleMeaning::none, {}, false);
}

void callPrimitive(ScenarioRun& run, const Step& step, size_t first) {
  const std::string name = step.words.at(first).text;
  const std::wstring wide = fromUtf8(name);
  bool known = false;
  for (const wchar_t* primitive : primitives) known = known || wide == primitive;
  if (!known) throw ScenarioError(step, "no primitive " + name + " (VelmoGetLegacyInputClass, VelmoSilentRefresh)");
  Arguments args = arguments(run, step, first + 1);
  recordCall(run, "primitive", "primitive " + name + "(" + joined(args.shown) + ")",
             {{"primitive", name}, {"arguments", joined(args.shown)}},
             [&] {
               Value* primitive = hostctl::readGlobal(wide.c_str());
               if (!primitive) throw RuntimeError(L"the primitive is not a script global");
               return primitive->apply(args.values.data(), static_cast<int>(args.values.size()));
             },
             HandleMeaning::unknown, args.saveAs);
}
