#include "ephemeris/AAMoonPhases2.h"

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AASun.h"
#include "ephemeris/elongation_stepper.h"

double CAAMoonPhases2::Elongation(double JD) {
  return CAACoordinateTransformation::MapTo0To360Range(CAAMoon::EclipticLongitude(JD) -
                                                       CAASun::ApparentEclipticLongitude(JD, false));
}

std::vector<CAAMoonPhasesDetails2> CAAMoonPhases2::Calculate(double startJD, double endJD, double stepInterval,
                                                             Algorithm) {
  ElongationStepper stepper(stepInterval);
  return Search(startJD, endJD, stepInterval, [&stepper](double JD) { return stepper.At(JD); });
}

std::vector<CAAMoonPhasesDetails2> CAAMoonPhases2::Search(double startJD, double endJD, double stepInterval,
                                                          const std::function<double(double JD)>& elongationAt) {
  using Type = CAAMoonPhasesDetails2::Type;
  std::vector<CAAMoonPhasesDetails2> events;
  double JD = startJD;
  double prevJD = 0.0;
  double prevE = -360.0;  // no previous sample yet
  while (endJD > JD) {
    const double E = elongationAt(JD);
    if (prevE != -360.0) {
      if (prevE > 270 && E >= 0 && E < 90) {
        events.push_back({Type::NewMoon, prevJD + stepInterval * (360 - prevE) / (360 - prevE + E)});
      }
      if (prevE < 90 && E >= 90) {
        events.push_back({Type::FirstQuarter, prevJD + stepInterval * (90 - prevE) / (E - prevE)});
      } else if (prevE < 180 && E >= 180) {
        events.push_back({Type::FullMoon, prevJD + stepInterval * (180 - prevE) / (E - prevE)});
      } else if (prevE < 270 && E >= 270) {
        events.push_back({Type::LastQuarter, prevJD + stepInterval * (270 - prevE) / (E - prevE)});
      }
    }
    prevE = E;
    prevJD = JD;
    JD += stepInterval;
  }
  return events;
}
