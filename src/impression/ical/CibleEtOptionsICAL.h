// The options of the planning's iCalendar export (TOptionsCibleICALKS): the
// iCalendar target's options, the two renderings of the events (the summary
// and location, the description), the course filter, whether the
// promotions' (groups') export brings their TD groups and options (the
// groups' components), and whether files follow RFC 5545; and the settings
// file of a base's automatic exports that holds them per kind of resource.
//
// Storage, keys relative to the node given, after the iCalendar target's:
// "RenduCours" and "RenduEvenement" (sub-trees of the renderings),
// "FiltreCours" (a set of four bytes), "AvecTDOptions" and "FormatRFC5545"
// (Booleans). Reading takes each key when present, except the filter:
// reading sets it to {impAvecClassePourClasse} first. A value of the wrong
// kind raises an EExceptionPropriete, what was read before kept.
//
// Threads: a plain value; the file operations run on the main thread.
#pragma once

#include <QString>
#include <memory>

#include "impression/moteur/ImpressionOptions.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

class TOptionsCibleICALKS : public TOptionsCibleICAL {
  KS_CLASSE_DECLAREE(TOptionsCibleICALKS, TOptionsCibleICAL)
 public:
  // Both renderings at their defaults, the filter {impAvecClassePourClasse,
  // impAvecTDPourPartition} (0x20002), no TD groups and options, RFC 5545.
  TOptionsCibleICALKS();

  void LireProps(const TProprietes& AProps) override;
  void EcrireProps(TProprietes& AProps) const override;
  void Assign(const TOptionsCible& ASource) override;

  TRenduCoursKS& RenduCours() { return FRenduCours; }
  const TRenduCoursKS& RenduCours() const { return FRenduCours; }
  TRenduCoursKS& RenduEvenement() { return FRenduEvenement; }
  const TRenduCoursKS& RenduEvenement() const { return FRenduEvenement; }
  const TypeOptionsFiltreCours& FiltreCours() const { return FFiltreCours; }
  void SetFiltreCours(const TypeOptionsFiltreCours& AFiltre) { FFiltreCours = AFiltre; }
  bool AvecTDOptions() const { return FAvecTDOptions; }
  void SetAvecTDOptions(bool AValeur) { FAvecTDOptions = AValeur; }
  bool FormatRFC5545() const { return FFormatRFC5545; }
  void SetFormatRFC5545(bool AValeur) { FFormatRFC5545 = AValeur; }

  // The filter as the four bytes of a 32-bit value, bit n for option n.
  static uint32_t ValeurFiltre(const TypeOptionsFiltreCours& AFiltre);
  static TypeOptionsFiltreCours FiltreDeValeur(uint32_t AValeur);

 private:
  TRenduCoursKS FRenduCours;
  TRenduCoursKS FRenduEvenement;
  TypeOptionsFiltreCours FFiltreCours;
  bool FAvecTDOptions = false;
  bool FFormatRFC5545 = true;
};

// The key of the options of AGenre in the settings file ("ImpEnseignantAutoIcal"
// ...); empty for a kind that is not exported automatically.
QString CleExportAutoIcal(TypeGenreRessourceImp AGenre);

// The root element of the settings file.
inline const QString cRacineExportAutoIcal = QStringLiteral("EXPORTICAL_KS");

// The options of the key ACle in the settings file AChemin: a file that is
// missing, unreadable, not well-formed or of another root, or a tree without
// that key, gives an empty sub-tree (so the defaults, with the filter
// {impAvecClassePourClasse}); a value of the wrong kind keeps what was read
// before it.
std::unique_ptr<TOptionsCibleICALKS> LireOptionsExportAutoIcal(const QString& AChemin, const QString& ACle);
// The same from the bytes of a settings file.
std::unique_ptr<TOptionsCibleICALKS> LireOptionsExportAutoIcalOctets(const QByteArray& AOctets, const QString& ACle);
// Writes AOptions under ACle in the settings file AChemin, the other keys as
// they were (a file that cannot be read starts afresh): XML 1.0, UTF-8,
// standalone. What survives a crash: the bytes go to a hidden file beside
// it, reach the disk, then take the name; the earlier file or the new one
// stays whole. An Exception when the file is refused.
void EcrireOptionsExportAutoIcal(const QString& AChemin, const QString& ACle, const TOptionsCibleICALKS& AOptions);

}  // namespace ks
