// What the planning model reads of a base's configuration parameters: only
// the options that change how tables answer (the families of apprentice
// training centres are fixed rows while their mode is on; a new teacher's
// service and mobile prefix; the currency of a new internship), and those of
// the course-operation journal (whether it is written, how many daily files
// it keeps). The configuration
// set itself belongs to the base's parameters and answers this interface;
// tables read it at each call, so a change of the option applies at once.
//
// Threads: main thread only, like the base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

enum class TypeDevise : uint8_t;

struct IConfigurationModele : virtual IInterface {
  KS_INTERFACE(IConfigurationModele, "{7984AB36-C1D5-4DDD-B40D-655464E28667}")
  // The apprentice-training-centre mode is on.
  virtual bool CFAActive() = 0;
  // The dialling prefix a new mobile number gets.
  virtual QString IndicatifSMSDefaut() = 0;
  // The currency of hourly costs (and of internships' pay).
  virtual TypeDevise DeviseCoutHoraire() = 0;
  // The course-operation journal is written; the number of its daily files kept.
  virtual bool ConserverTrace() = 0;
  virtual uint32_t JoursConservationJournaux() = 0;

 protected:
  ~IConfigurationModele() = default;
};

}  // namespace ks
