#pragma once
// What the simulated counter measures in repetitive sampling: the signal repeats with the arming signal, so a
// measurement armed externally with an arming delay sees the signal at that point of its repetition. The
// simulated signal's value swings sinusoidally about its mean over one repetition.
class CDemoCounter;

// The value a measurement gives when armed: the mean value modulated by the point of the repetition that the
// arming delay picks; the value as it is while the counter is not armed externally with a delay.
double DemoArmedValue(const CDemoCounter& counter, double value);

// The repetition period of the simulated signal and the depth of its swing (a fraction of the mean).
constexpr double kDemoRepetitionPeriodS = 1e-6;
constexpr double kDemoRepetitionDepth = 0.05;
