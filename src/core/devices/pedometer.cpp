#include "core/devices/pedometer.h"

#include "engine/preferences.h"
#include "engine/singleton.h"
#include "platform/bridge/java_object.h"

namespace fk::qrvPlugin::Pedometer {
namespace {

constexpr char kStepsKey[] = "qrvplugin_pedometer_Android_steps";

struct State {
  JavaObject activity;
  JavaObject pedometerInstance;
  // The phone's counter at the last reading that gave steps.
  int steps = 0;
};

State& Initialized() {
  if (!Singleton<State>().pedometerInstance) Android::Initialize();
  return Singleton<State>();
}

}  // namespace

void Android::Initialize() {
  State& state = Singleton<State>();
  state.activity = CurrentActivity();
  state.pedometerInstance = JavaClass("com.qrvplugin.pedometer.Pedometer").New(state.activity);
}

bool Android::IsAvailable() {
  const State& state = Initialized();
  return state.pedometerInstance.CallStatic<bool>("IsPedometerAvailable", state.activity);
}

void Android::Start(const StepsCallback& missedSteps) {
  State& state = Initialized();
  state.pedometerInstance.Call("Start");
  state.steps = Preferences::GetInt(kStepsKey);
  GetStepDifference(missedSteps);
}

void Android::Stop() {
  if (const JavaObject& pedometer = Singleton<State>().pedometerInstance) pedometer.Call("Stop");
}

void Android::GetStepDifference(const StepsCallback& result) {
  State& state = Initialized();
  const int counter = state.pedometerInstance.CallStatic<int>("GetSteps");
  if (counter <= 0 || counter == state.steps) return result(0);
  // A counter below the last reading has started again from zero.
  result(counter > state.steps ? counter - state.steps : counter);
  state.steps = counter;
  Preferences::SetInt(kStepsKey, counter);
}

}  // namespace fk::qrvPlugin::Pedometer
