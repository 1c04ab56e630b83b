/*
 * Turns a weighting N/D into text in one of several numbered formats, and finds the weeks of a
 * period from its name and its calendar's name. The text functions are layered: the lookup by
 * number moves the table cursor under a guard, the current-row function reads that row and may
 * hide the default, and the value function does the arithmetic and layout. Missing rows, unknown
 * formats and forbidden divisions all end in an empty text, without an exception raised here.
 */
#include "placement/cours/TextesPonderation.h"

#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ponderation.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

// The number before the colon picks the argument and the one after it is a minimum width filled
// with blanks: 0, 8 and 34 give "0h  8min 34s". The hours and minutes form has no width, hence "0h
// 8min".
KS_CHAINE_RESSOURCE(Ponderation, FormatHMS, "%0:dh %1:2dmin %2:2ds")
KS_CHAINE_RESSOURCE(Ponderation, FormatHM, "%0:dh %1:dmin")
KS_CHAINE_RESSOURCE(Ponderation, FormatH, "%dh")

QString TexteValeurPonderation(const TypePonderation& APonderation, uint8_t AFormat,
                               const TFormatSettings& AReglages) {
  // Widened to 64 bits for the products below: a remainder of 600000 times 3600 already exceeds a
  // signed 32-bit integer.
  const int64_t n = APonderation.Numerateur;
  const int64_t d = APonderation.Denominateur;
  const uint8_t format = AFormat == 0 ? 3 : AFormat;
  const bool divise = format == 1 || format == 2 || format == 6 || format == 7;
  if (divise && d == 0) return {};
  switch (format) {
    case 1:
    case 2: {
      // Integer divisions drop the rest at each step. For 1/7: h = 0, m = 60 / 7 = 8, s = (3600 -
      // 3360) / 7 = 34. Format 2 therefore shows 8 minutes, without rounding up.
      const int64_t h = n / d;
      const int64_t m = ((n - h * d) * 60) / d;
      const int64_t s = ((n - h * d) * 3600 - m * 60 * d) / d;
      if (format == 1 && s != 0) return Format(Ponderation_RS_FormatHMS(), h, m, s);
      if (m != 0) return Format(Ponderation_RS_FormatHM(), h, m);
      return Format(Ponderation_RS_FormatH(), h);
    }
    case 3:
      // N is tested before D, so 0/0 gives "0", while 7/0 gives "7/0" because nothing is divided
      // here.
      if (n == 0) return QStringLiteral("0");
      if (d == 1) return QString::number(n);
      return QString::number(n) + u'/' + QString::number(d);
    case 4:
      return QString::number(n);
    case 5:
      return QString::number(d);
    case 6:
    case 7: {
      const double valeur = double(n) / double(d);
      QString texte = FloatToStrF(valeur, TFloatFormat::ffFixed, 15, 3, AReglages);
      double entiere = 0;
      // The test uses the exact quotient, not the rounded text, and the absolute value lets
      // negative ratios qualify. 7/3 gets the mark; 6/3 gives "2,000" without it.
      if (format == 7 && std::fabs(std::modf(valeur, &entiere)) > 0.0001) texte += QChar(0x0085);
      return texte;
    }
    default:
      return {};
  }
}

QString TexteValeurPonderation(const TypePonderation& APonderation, uint8_t AFormat) {
  return TexteValeurPonderation(APonderation, AFormat, FormatSettingsUtilisateur());
}

QString TextePonderationCourante(TBaseXiKS& ABaseXi, uint8_t AFormat, bool ASansDefaut) {
  TXiPonderation& ponderations = *ABaseXi.XiPonderation();
  const uint32_t courante = ponderations.GestionCourant()->NumeroArticleCourant();
  const TypePonderation* rangee = static_cast<const TypePonderation*>(ponderations.GetDonneesArticle(courante));
  if (!rangee) return {};
  // The default is recognised by its row number, not its value: another row with the same N and D
  // still gets its text.
  if (ASansDefaut && courante == ponderations.NumeroPonderationParDefaut()) return {};
  return TexteValeurPonderation(*rangee, AFormat);
}

QString LibellePonderation(TBaseXiKS& ABaseXi, uint32_t APonderation, uint8_t AFormat, bool ASansDefaut) {
  TXiPonderation& ponderations = *ABaseXi.XiPonderation();
  // The text is built before the guard is destroyed, so the row is read while the cursor is still
  // on APonderation.
  TGardeCurseur garde(ponderations);
  if (!ponderations.GestionCourant()->Acceder(APonderation)) return {};
  return TextePonderationCourante(ABaseXi, AFormat, ASansDefaut);
}

bool DomaineDePeriode(TBaseXiKS& ABaseXi, const QString& APeriode, const QString& ACalendrier, TypeDomaine& ADomaine) {
  // Emptied first, so that both failure exits leave no weeks from the caller. The calendar comes
  // before the period because a period's name is only searched within one calendar, and number 0
  // means not found.
  ADomaine = cDomaineVide;
  const uint32_t calendrier = ABaseXi.XiCalendrier()->NumeroParLibelle(ACalendrier);
  if (calendrier == 0) return false;
  const uint32_t periode = ABaseXi.XiPeriode()->NumeroParCalendrierEtLibelle(calendrier, APeriode);
  if (periode == 0) return false;
  ADomaine = ABaseXi.XiPeriode()->Lire(periode).Domaine;
  return true;
}

}  // namespace ks
