#pragma once
// Device haptics. Where there is no vibration motor the pulses are recorded: counted, raised as an
// event (the trace listens) and logged, so a run without a device still shows what it asked for.
#include "engine/core/event.hpp"

namespace platform::haptics {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Vibrate(int milliseconds) = 0;
    virtual bool hasDevice() const = 0;
};

class RecordedHaptics final : public IHaptics {
public:
    void Vibrate(int milliseconds) override;
    bool hasDevice() const override { return false; }
    int pulses() const { return _pulses; }
    int totalMilliseconds() const { return _total; }

    engine::Event<int> onPulse;  // the pulse's length in milliseconds

private:
    int _pulses = 0;
    int _total = 0;
};

}  // namespace platform::haptics
