/*
 * Carries the iCalendar export options between an object, a property tree and an XML settings file
 * that holds one sub-tree per key. Reading goes from bytes to a tree, then to the sub-tree of the
 * key, then to LireProps, and absorbs malformed XML and values of the wrong kind, so the caller
 * gets an options object even from bad content. Writing loads the existing tree first, replaces
 * one key and writes the whole document again, which is how the other keys survive. Assign and
 * both file routes rest on LireProps and EcrireProps, so a new option has to be added to all three
 * methods.
 */
#include "impression/ical/CibleEtOptionsICAL.h"

#include <QFile>
#include <cstring>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/options/Proprietes.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"

namespace ks {

KS_CLASSE_DEFINIE(TOptionsCibleICALKS)

KS_CHAINE_RESSOURCE(CibleEtOptionsICAL, EcritureImpossible, "Écriture du fichier %s impossible")

namespace {

using O = TypeOptionFiltreCours;

const QString cCleRenduCours = QStringLiteral("RenduCours");
const QString cCleFiltreCours = QStringLiteral("FiltreCours");
const QString cCleRenduEvenement = QStringLiteral("RenduEvenement");
const QString cCleAvecTDOptions = QStringLiteral("AvecTDOptions");
const QString cCleFormatRFC5545 = QStringLiteral("FormatRFC5545");

// The sub-tree at ACle; nil when absent (a value of another kind raises).
const TProprietes* SousArbre(const TProprietes& AProps, const QString& ACle) {
  // Absence is tested first so that it gives nil; a value that is present but holds no tree is
  // left to raise in the conversion below.
  if (!AProps.ProprieteExiste(ACle)) return nullptr;
  return static_cast<TProprietes*>(AProps.GetAvecException(ACle));
}

// The tree of a settings file's bytes; empty unless they parse with the root
// EXPORTICAL_KS and read whole.
void LireArbre(const QByteArray& AOctets, TProprietes& AArbre) {
  // Emptied before parsing, so the early return for another root leaves nothing of the caller's
  // earlier content.
  AArbre.Vider();
  try {
    const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(AOctets);
    const TNoeudXml racine = document->ElementDocument();
    if (!racine || racine.Nom() != cRacineExportAutoIcal) return;
    TSauvegardeurXML::LireXML(AArbre, racine);
  } catch (const Exception&) {
    // LireXML may have filled part of the tree before raising; emptying again gives the caller the
    // whole tree or none of it.
    AArbre.Vider();
  }
}

// A file that cannot be opened gives the same empty bytes as an empty file, and LireArbre makes an
// empty tree of both.
QByteArray OctetsFichier(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

}  // namespace

// This filter has one option more than the one LireProps sets for an absent key, so a new object
// and one read from an empty tree differ.
TOptionsCibleICALKS::TOptionsCibleICALKS()
    : FFiltreCours{O::impAvecClassePourClasse, O::impAvecTDPourPartition} {}

// Copies the set's raw bytes over a zeroed value, so the set may take at most four bytes and those
// it lacks stay 0. With options 1 and 17 the result is 0x2 + 0x20000 = 0x20002.
uint32_t TOptionsCibleICALKS::ValeurFiltre(const TypeOptionsFiltreCours& AFiltre) {
  uint32_t valeur = 0;
  std::memcpy(&valeur, AFiltre.Octets(), sizeof(TypeOptionsFiltreCours));
  return valeur;
}

// Bits above the last option tested are ignored. An option declared after impFusionCoursIdentiques
// would be written by ValeurFiltre but lost here until the loop's bound follows it.
TypeOptionsFiltreCours TOptionsCibleICALKS::FiltreDeValeur(uint32_t AValeur) {
  TypeOptionsFiltreCours filtre;
  for (int32_t o = 0; o <= int32_t(O::impFusionCoursIdentiques); ++o)
    if (AValeur & (uint32_t(1) << o)) filtre.Inclure(O(o));
  return filtre;
}

void TOptionsCibleICALKS::LireProps(const TProprietes& AProps) {
  TOptionsCibleICAL::LireProps(AProps);
  if (const TProprietes* rendu = SousArbre(AProps, cCleRenduCours)) FRenduCours.LireProps(*rendu);
  FFiltreCours = {O::impAvecClassePourClasse};
  // A stored 0 gives an empty filter, whereas a GetSet that answers false leaves the single option
  // set above.
  uint32_t filtre = 0;
  if (AProps.GetSet(cCleFiltreCours, &filtre, int32_t(sizeof filtre))) FFiltreCours = FiltreDeValeur(filtre);
  if (const TProprietes* rendu = SousArbre(AProps, cCleRenduEvenement)) FRenduEvenement.LireProps(*rendu);
  // The value held serves as the default, so an absent key changes nothing.
  FAvecTDOptions = AProps.Get(cCleAvecTDOptions, FAvecTDOptions);
  FFormatRFC5545 = AProps.Get(cCleFormatRFC5545, FFormatRFC5545);
}

void TOptionsCibleICALKS::EcrireProps(TProprietes& AProps) const {
  TOptionsCibleICAL::EcrireProps(AProps);
  // A rendering's sub-tree, made when missing.
  const auto ecrireRendu = [&](const QString& ACle, const TRenduCoursKS& ARendu) {
    // An existing node is kept and written into, so the line after finds a sub-tree in both cases.
    if (!AProps.ProprieteExiste(ACle)) AProps.Ajouter(ACle, std::make_unique<TProprietes>());
    ARendu.EcrireProps(*static_cast<TProprietes*>(AProps.GetAvecException(ACle)));
  };
  ecrireRendu(cCleRenduCours, FRenduCours);
  const uint32_t filtre = ValeurFiltre(FFiltreCours);
  AProps.AjouterSet(cCleFiltreCours, &filtre, int32_t(sizeof filtre));
  ecrireRendu(cCleRenduEvenement, FRenduEvenement);
  AProps.Ajouter(cCleAvecTDOptions, FAvecTDOptions);
  AProps.Ajouter(cCleFormatRFC5545, FFormatRFC5545);
}

void TOptionsCibleICALKS::Assign(const TOptionsCible& ASource) {
  if (const auto* source = dynamic_cast<const TOptionsCibleICALKS*>(&ASource)) {
    // The renderings are copied through temporary trees, so only what their EcrireProps and
    // LireProps carry is copied. Each has its own tree because both are of one class and would use
    // the same keys.
    TProprietes rendu;
    source->FRenduCours.EcrireProps(rendu);
    FRenduCours.LireProps(rendu);
    TProprietes evenement;
    source->FRenduEvenement.EcrireProps(evenement);
    FRenduEvenement.LireProps(evenement);
    FFiltreCours = source->FFiltreCours;
    FAvecTDOptions = source->FAvecTDOptions;
    FFormatRFC5545 = source->FFormatRFC5545;
  }
  // Runs for any source: one of another class passes on only what the base's Assign takes from it.
  TOptionsCibleICAL::Assign(ASource);
}

// These texts name the sub-trees in settings files already written; renaming one would leave the
// stored options unread. The groups' key ends in "ICal", the others in "Ical".
QString CleExportAutoIcal(TypeGenreRessourceImp AGenre) {
  using G = TypeGenreRessourceImp;
  switch (AGenre) {
    case G::ProfesseurImp: return QStringLiteral("ImpEnseignantAutoIcal");
    case G::GroupeImp: return QStringLiteral("ImpGroupeAutoICal");
    case G::ClasseImp: return QStringLiteral("ImpDiplomeAutoIcal");
    case G::SalleImp: return QStringLiteral("ImpSalleAutoIcal");
    case G::EleveImp: return QStringLiteral("ImpEtudiantAutoIcal");
    case G::MatiereImp: return QStringLiteral("ImpMatiereAutoIcal");
    default: return QString();
  }
}

std::unique_ptr<TOptionsCibleICALKS> LireOptionsExportAutoIcalOctets(const QByteArray& AOctets, const QString& ACle) {
  TProprietes arbre;
  LireArbre(AOctets, arbre);
  auto options = std::make_unique<TOptionsCibleICALKS>();
  const TProprietes* sien = nullptr;
  try {
    sien = SousArbre(arbre, ACle);
  } catch (const EExceptionPropriete&) {
    sien = nullptr;  // a key that holds no sub-tree: none
  }
  // Reading an empty tree is not the same as skipping the reading: LireProps then still replaces
  // the constructor's filter. The sub-tree found belongs to the local tree, which must live until
  // the reading ends.
  const TProprietes vide;
  try {
    options->LireProps(sien ? *sien : vide);
  } catch (const EExceptionPropriete&) {
    // What was read before the value of the wrong kind stays.
  }
  return options;
}

std::unique_ptr<TOptionsCibleICALKS> LireOptionsExportAutoIcal(const QString& AChemin, const QString& ACle) {
  return LireOptionsExportAutoIcalOctets(OctetsFichier(AChemin), ACle);
}

void EcrireOptionsExportAutoIcal(const QString& AChemin, const QString& ACle, const TOptionsCibleICALKS& AOptions) {
  TProprietes arbre;
  LireArbre(OctetsFichier(AChemin), arbre);
  // The key's former sub-tree is dropped, so the options are written into a new one and no old
  // entry of theirs remains.
  arbre.Supprimer(ACle, false);
  auto sien = std::make_unique<TProprietes>();
  AOptions.EcrireProps(*sien);
  arbre.Ajouter(ACle, std::move(sien));
  TDocumentXml document;
  document.SetAutonome(true);
  TSauvegardeurXML::EcrireXML(arbre, document.CreerElementDocument(cRacineExportAutoIcal));
  // The document is complete in memory before the file is touched, so an error while building it
  // leaves the file as it was.
  const QByteArray octets = document.EnOctets();
  TMemoryStream flux(std::vector<uint8_t>(octets.begin(), octets.end()));
  if (!EcrireFichierEntier(AChemin, flux)) throw Exception(Format(CibleEtOptionsICAL_RS_EcritureImpossible(), AChemin));
}

}  // namespace ks
