/*
 * Decides, one datagram at a time, whether a presence request may be answered, and turns the
 * recorded saturation moments into text or HTML. AutoriserSignalerPresence reads the clock once
 * and uses that single moment for the delay, the counted second and the event, so the three cannot
 * disagree. Its state carries over from call to call, while the two display methods only read the
 * event list that EnregistrerEvenement keeps sorted and bounded.
 */
#include "network/udp/LimitationDemandeDePresence.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(LimitationDemandeDePresence, TitreSaturation, "Saturation du serveur sur le réseau local")

namespace {

// Whole seconds from ADebut to AFin (the dates kept to the millisecond).
int64_t SecondesEntieresLimitation(TDateTime ADebut, TDateTime AFin) {
  // Rounding to the millisecond comes first because a date is a floating-point number of days: a
  // span of 11 s may come out as 10.9999999 s, which plain truncation would turn into 10.
  const int64_t millisecondes = std::llround((AFin - ADebut) * 86400000.0);
  // Negative spans round down, not towards zero: -1 ms gives -((1 + 999) / 1000) = -1.
  return millisecondes >= 0 ? millisecondes / 1000 : -((-millisecondes + 999) / 1000);
}

uint16_t SecondeDuJourLimitation(TDateTime AHeure) {
  int32_t heure = 0, minute = 0, seconde = 0, milliseconde = 0;
  DecodeTime(AHeure, heure, minute, seconde, milliseconde);
  return uint16_t(seconde);
}

}  // namespace

TClassLimitationDemandeDePresence::TClassLimitationDemandeDePresence()
    : FDateSortieLimitationSignalerPresence(Now()) {}

bool TClassLimitationDemandeDePresence::AutoriserSignalerPresence() {
  const TDateTime maintenant = Now();
  if (FSignalerPresenceEnLimitation) {
    if (SecondesEntieresLimitation(FDateSortieLimitationSignalerPresence, maintenant) <=
        int64_t(FDelaiLimitationPourLesDemandesDePresenceEnSecondes))
      return false;
    FSignalerPresenceEnLimitation = false;
    FNombreSignalerPresenceDansSecondeCourante = 0;
    FSecondeCourantePourSignalerPresence = SecondeDuJourLimitation(maintenant);
    return true;
  }
  const uint16_t seconde = SecondeDuJourLimitation(maintenant);
  if (seconde != FSecondeCourantePourSignalerPresence) {
    FSecondeCourantePourSignalerPresence = seconde;
    // The datagram that opens a second leaves the count at 0. With a maximum of 5, the next five
    // bring it to 5 and the seventh, at 6, starts the limitation.
    FNombreSignalerPresenceDansSecondeCourante = 0;
    return true;
  }
  ++FNombreSignalerPresenceDansSecondeCourante;
  if (FNombreSignalerPresenceDansSecondeCourante <= FNombreSignalerPresenceParSecondeMaximum) return true;
  FSignalerPresenceEnLimitation = true;
  // Despite its name, this field holds the moment the limitation began: the delay is measured from
  // it.
  FDateSortieLimitationSignalerPresence = maintenant;
  EnregistrerEvenement(maintenant);
  return true;
}

void TClassLimitationDemandeDePresence::EnregistrerEvenement(TDateTime AHeure) {
  // Newest first, one event per moment.
  auto position = std::lower_bound(FEvenements.begin(), FEvenements.end(), AHeure, std::greater<TDateTime>());
  // The descending comparison makes lower_bound stop at the first moment not later than AHeure, so
  // an equal one can only be here.
  if (position != FEvenements.end() && *position == AHeure) return;
  FEvenements.insert(position, AHeure);
  if (int32_t(FEvenements.size()) > NombreMaxEvenements) FEvenements.pop_back();
}

QString TClassLimitationDemandeDePresence::ProduireChainePourAffichageEvenementLimitationDemandeDePresence() const {
  const TFormatSettings format;
  QString texte;
  for (TDateTime heure : FEvenements) texte += DateTimeToStr(heure, format) + u';';
  return texte;
}

QString TClassLimitationDemandeDePresence::ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence()
    const {
  if (FEvenements.empty()) return {};
  const TFormatSettings format;
  QString html = QStringLiteral("<BR><TABLE cellspacing=\"0\" cellpadding=\"0\" width=\"300px\">");
  html += QStringLiteral("<TR><TD colspan=\"2\">") + LimitationDemandeDePresence_RS_TitreSaturation() +
          QStringLiteral("</TD></TR>");
  for (TDateTime heure : FEvenements)
    html += QStringLiteral("<TR><TD class=\"contenubordgauche\">") + DateToStr(heure, format) +
            QStringLiteral("</TD><TD class=\"contenuborddroit\">") + TimeToStr(heure, format) +
            QStringLiteral("</TD></TR>");
  html += QStringLiteral("</TABLE><BR>");
  return html;
}

KS_CLASSE_DEFINIE(TClassLimitationDemandeDePresence)

}  // namespace ks
