// The print options every print of the product shares: the default output
// folders of PDF and iCalendar files, the mail-merge settings and the common
// mail options (EmailOptionsCommun.h).
//
// They read and write themselves in a property tree (TProprietes) under the
// keys "RepertoirePDF", "RepertoireICAL" (String), "PublipostageAvecEtiquettes"
// (Boolean), "NumeroEnteteRemplace" (Cardinal), "ObjetMailPublipostage"
// (String) and the node "OptionsEmail" (the mail options), written in that
// order; reading takes each key only when present.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Objet.h"
#include "impression/ical/EmailOptionsCommun.h"

namespace ks {

struct IDossierSpecial;
class TProprietes;

class TOptionsImpressionCommun : public TObject {
  KS_CLASSE_DECLAREE(TOptionsImpressionCommun, TObject)
 public:
  // The folders are the application's sub-folders "pdf" and "ical" of the
  // user's root that ADossiers gives (nil: the registered IDossierSpecial,
  // which must be there); no labels, no letterhead replaced, no subject.
  explicit TOptionsImpressionCommun(IDossierSpecial* ADossiers = nullptr);
  void LireOptions(const TProprietes& AProps);
  void EcrireOptions(TProprietes& AProps) const;

  TOptionsEmailCommun& OptionsEmail() { return FOptionsEmailCommun; }
  const TOptionsEmailCommun& OptionsEmail() const { return FOptionsEmailCommun; }
  const QString& RepertoirePDF() const { return FRepertoirePDF; }
  void SetRepertoirePDF(const QString& AValeur) { FRepertoirePDF = AValeur; }
  const QString& RepertoireICAL() const { return FRepertoireICAL; }
  void SetRepertoireICAL(const QString& AValeur) { FRepertoireICAL = AValeur; }
  // The mail merge prints labels.
  bool PublipostageAvecEtiquettes() const { return FPublipostageAvecEtiquettes; }
  void SetPublipostageAvecEtiquettes(bool AValeur) { FPublipostageAvecEtiquettes = AValeur; }
  // The letterhead put in place of the default one (0: none).
  uint32_t NumeroEnteteRemplace() const { return FNumeroEnteteRemplace; }
  void SetNumeroEnteteRemplace(uint32_t AValeur) { FNumeroEnteteRemplace = AValeur; }
  // The subject of the mails of a mail merge.
  const QString& ObjetMailPublipostage() const { return FObjetMailPublipostage; }
  void SetObjetMailPublipostage(const QString& AValeur) { FObjetMailPublipostage = AValeur; }

 private:
  TOptionsEmailCommun FOptionsEmailCommun;
  QString FRepertoirePDF;
  QString FRepertoireICAL;
  bool FPublipostageAvecEtiquettes = false;
  uint32_t FNumeroEnteteRemplace = 0;
  QString FObjetMailPublipostage;
};

}  // namespace ks
