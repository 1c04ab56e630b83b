/*
 * Answers how the process was started from one object, built on the first query, whose constructor
 * reads the option, the executable's disk and the command line. The static methods reach it
 * through LancementCree; after Finaliser, the next query builds a new one from the settings of
 * that moment.
 */
#include "core/application/LancementADistance.h"

#include "core/application/LigneDeCommande.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Fichiers.h"

namespace ks {

TLancementADistance::TLancementADistance()
    : FEstLanceSurDisqueDistant(OptionsLibrairies.LancementADistance.Simuler ||
                                TQSPartition::EstDisqueDistant(RepertoireExecutable())),
      FEstInitialementLanceSurDisqueDistant(TLigneDeCommande::ParametrePresent(QStringLiteral("CopieLocale"))) {
  // Without the switch, ValeurParam leaves the member untouched, so the path stays empty.
  TLigneDeCommande::ValeurParam(QStringLiteral("ExeOriginal"), FExeOriginalDistant);
}

namespace {
TLancementADistance*& Lancement() {
  static TLancementADistance* lancement = nullptr;
  return lancement;
}

const TLancementADistance& LancementCree() {
  TLancementADistance*& lancement = Lancement();
  if (!lancement) {
    lancement = new TLancementADistance;
    TClasseFinalisable::EnregistrerFinalisation(TSingletonLancementADistance::Class());
  }
  return *lancement;
}
}  // namespace

bool TSingletonLancementADistance::EstLanceSurDisqueDistant() { return LancementCree().FEstLanceSurDisqueDistant; }

bool TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant() {
  return LancementCree().FEstInitialementLanceSurDisqueDistant;
}

QString TSingletonLancementADistance::ExeOriginalDistant() { return LancementCree().FExeOriginalDistant; }

QString TSingletonLancementADistance::LigneDeCommandeOriginale() {
  QString ligne = ExeOriginalDistant() + QLatin1Char(' ');
  const int32_t nombre = TLigneDeCommande::ParamCount();
  for (int32_t i = 1; i <= nombre; ++i) {
    if (TLigneDeCommande::IemeParametreEst(i, QStringLiteral("CopieLocale"))) continue;
    if (TLigneDeCommande::IemeParametreEst(i, QStringLiteral("ExeOriginal")) ||
        TLigneDeCommande::IemeParametreEst(i, QStringLiteral("Contexte"))) {
      // Skips the value as well: with "-ExeOriginal" at 4 and "Y" at 5, i becomes 5 here and 6 in
      // the loop header. A switch in last place simply ends the loop.
      ++i;
      continue;
    }
    ligne += TLigneDeCommande::ParamStr(i) + QLatin1Char(' ');
  }
  return ligne;
}

void TSingletonLancementADistance::Finaliser() {
  delete Lancement();
  // Back to null, so that a later query rebuilds the object instead of reading the freed one.
  Lancement() = nullptr;
}

KS_CLASSE_DEFINIE(TLancementADistance)
KS_CLASSE_DEFINIE(TSingletonLancementADistance)

}  // namespace ks
