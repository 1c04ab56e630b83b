/*
 * Builds successive names for a copy: Init fixes the suffix text and the limits and restarts the
 * count, then each request numbers the suffix and shortens the origin to fit.
 */
#include "model/stockage/SupDuplication.h"

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(SupDuplication, Copie, "Copie")

void TNomCopie::Init(const QString& ANomOrigine, const QString& ANomLecteurEtRepertoire, const QString& ANomExtension,
                     int32_t ATailleMaxi, int32_t ANombreMaxEssai, bool AUniquementNumero) {
  FNomOrigine = ANomOrigine;
  FNomRepertoire = ANomLecteurEtRepertoire;
  FNomExtension = ANomExtension;
  FEssai = 0;
  FTailleMaxi = ATailleMaxi;
  FNombreMaxEssai = ANombreMaxEssai;
  FChaineCopie = AUniquementNumero ? QString() : QStringLiteral(" - ") + SupDuplication_RS_Copie() + QLatin1Char(' ');
}

QString TNomCopie::ProchainNomDestination() {
  ++FEssai;
  // The attempt is already counted, so a refused call advances it too; " - Copie " has 9
  // characters, so 13 is the least maximum accepted.
  if (FNomOrigine.isEmpty() || FTailleMaxi < FChaineCopie.size() + 4) return {};
  QString suffixe = FChaineCopie;
  if (FChaineCopie.isEmpty() || FEssai >= 2) suffixe += QStringLiteral(" (") + QString::number(FEssai) + QLatin1Char(')');
  QString origine = FNomOrigine;
  const qsizetype exces = origine.size() + suffixe.size() - FTailleMaxi;
  // Second attempt, maximum 14: 7 + 13 - 14 = 6, so "Plannin" keeps one letter.
  if (exces > 0) origine.chop(std::min(exces, origine.size()));
  return Trim(origine + suffixe);
}

}  // namespace ks
