/*
 * Two self-renewing timers drive the nozzles. The circle burst repeats ShootInitJetStream, which
 * steps _BurstCounter through the list, then cancels itself and hands over to the random phase.
 * There RestartRandomJetStreams and ShootRandomJetStream schedule each other in turn. Both phases
 * share _BurstCounter, so StopJetStreams must run before a new circle burst for it to begin at the
 * first nozzle.
 */
#include "emitters/JetStreamManager.h"

#include "emitters/JetStream.h"
#include "engine/random/Random.h"

namespace tiltopia {

JetStream* JetStreamManager::Nozzle(int32_t inIndex) const {
  if (inIndex < 0 || static_cast<size_t>(inIndex) >= _JetStreams.size()) return nullptr;
  tt::GameObject* go = _JetStreams[static_cast<size_t>(inIndex)].Get();
  return go != nullptr ? go->GetComponent<JetStream>() : nullptr;
}

void JetStreamManager::ShootJetstreamCircleBurst() {
  InvokeRepeating<&JetStreamManager::ShootInitJetStream>("ShootInitJetStream", _InitialDelay,
                                                         _InitialBurstRate);
}

void JetStreamManager::ShootInitJetStream() {
  // An entry that yields no nozzle still uses up its turn, so the rhythm of the circle does not
  // change.
  if (JetStream* jet = Nozzle(_BurstCounter)) jet->ShootInitBubbleBurst();
  const auto last = static_cast<int32_t>(_JetStreams.size()) - 1;
  // With an empty list last is -1, so the first call already ends the repetition.
  if (_BurstCounter >= last) {
    CancelInvoke("ShootInitJetStream");
    RestartRandomJetStreams();
  } else {
    ++_BurstCounter;
  }
}

void JetStreamManager::RestartRandomJetStreams() {
  if (_JetStreams.empty()) return;  // a manager without nozzles has nothing to fire
  _BurstCounter = tt::Random::Range(0, static_cast<int>(_JetStreams.size()) - 1);
  Invoke<&JetStreamManager::ShootRandomJetStream>(
      "ShootRandomJetStream", tt::Random::Range(_MinRandomBurstRate, _MaxRandomBurstRate));
}

void JetStreamManager::ShootRandomJetStream() {
  // The same nozzle may fire twice in a row.
  if (JetStream* jet = Nozzle(_BurstCounter)) jet->ShootInitBubbleBurst();
  RestartRandomJetStreams();
}

void JetStreamManager::StopJetStreams() {
  CancelInvoke("ShootInitJetStream");
  CancelInvoke("ShootRandomJetStream");
  for (const tt::Ref<tt::GameObject>& ref : _JetStreams) {
    if (tt::GameObject* go = ref.Get()) {
      if (JetStream* jet = go->GetComponent<JetStream>()) jet->Pause();
    }
  }
  _BurstCounter = 0;
}

}  // namespace tiltopia
