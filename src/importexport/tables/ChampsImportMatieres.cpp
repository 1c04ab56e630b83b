/*
 * Turns the subjects and the teacher read from an import line into record numbers, creating or
 * changing records when needed. Each constructor builds a tree of sub-fields and keeps raw
 * pointers into it; values must be read into those sub-fields before a lookup is asked for. For
 * subjects, ImporterUneMatiere resolves one index across parallel lists, while
 * MettreAJourSurModification aligns an existing record with the values at index 0. For the
 * teacher, ValiderTuple hands the texts to ChercherOuCreerProfesseur and keeps the two flags it
 * reports. Lookups and changes read through helpers that treat an unmapped column as blank.
 */
#include "importexport/tables/ChampsImportMatieres.h"

#include <memory>

#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Matiere.h"

namespace ks {

namespace {

// Names without suffix, in display order. The names must match those the constructor gives its
// sub-fields, since both get the same suffix: "Code" with "_MAT" is "Code_MAT" on either side.
const TypeViewImportExportChamp cVuesMatieres[] = {
    {"NomUid", "", 0},           {"Libelle", "Libellé", 30}, {"UID", "UID-Identifiant", 80},
    {"Couleur", "Couleur", 8},   {"Code", "Code", 16},
};
const TypeViewImportExportChamp cVuesEnseignant[] = {
    {"NomUid", "", 0},
    {"Libelle", "Nom", 50},
    {"Prenom", "Prénom", 30},
    {"UID", "UID-Identifiant", 80},
    {"CAS", "Identifiant CAS", 80},
};

// Moves the sub-field into the tree and gives back a typed pointer to it. The pointer lives as
// long as the parent does, and the cast relies on AddSousChamp returning the object it was given.
template <class C>
C* Ajouter(TChampImportExport& APere, std::unique_ptr<C> AChamp) {
  return static_cast<C*>(APere.AddSousChamp(std::move(AChamp)));
}

// The group of which one sub-field is enough ("NomUid" + suffix).
TChampImportExport& AjouterGroupeNomUid(TChampImportExport& APere, const QString& ASuffixe, bool AObligatoire) {
  // The obligation is carried by the group; its members are added as optional, so that a line
  // giving a label and no UID is still accepted.
  return *APere.AddSousChamp(
      std::make_unique<TChampImportExport>(QStringLiteral("NomUid") + ASuffixe, AObligatoire, TSousChampsImportExport{}));
}

// The value of a simple field when the mapping maps it and it holds one.
QString ValeurChamp(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) {
  // The null test comes first because an option left out at construction leaves its pointer null.
  if (!AChamp || !ACorresp.ConcerneChamp(AChamp) || !AChamp->ValeurEstRenseignee()) return QString();
  return Trim(AChamp->Val());
}

bool Concerne(const TCorrespondanceImport& ACorresp, const TChampImportListe* AListe) {
  return AListe && ACorresp.ConcerneChamp(AListe) && AListe->ValeurEstRenseignee();
}

}  // namespace

// ---------------------------------------------------------------------------
// Subjects

TChampImportMatieresKS::TChampImportMatieresKS(TBaseXiKS& ABaseXi, bool AObligatoire, bool AModeAdmin,
                                               const TypeChampsMatiereOptions& AOptions, const QString& ASuffixe,
                                               const QString& ANom)
    : TChampImportInteger(ANom, AObligatoire), FBAseXi(&ABaseXi), FSuffixe(ASuffixe), FModeAdmin(AModeAdmin) {
  // Code and colour hang from the field itself, outside this group, so they cannot stand in for a
  // missing label or UID.
  TChampImportExport& nomUid = AjouterGroupeNomUid(*this, FSuffixe, AObligatoire);
  FUID = Ajouter(nomUid, std::make_unique<TChampImportListe>(QStringLiteral("UID") + FSuffixe, false, 80));
  FLibelle = Ajouter(nomUid, std::make_unique<TChampImportListe>(QStringLiteral("Libelle") + FSuffixe, false, 30));
  if (AOptions.Contient(TypeChampsMatiereOption::Code))
    FCode = Ajouter(*this, std::make_unique<TChampImportListe>(QStringLiteral("Code") + FSuffixe, false, 16));
  if (AOptions.Contient(TypeChampsMatiereOption::Couleur))
    FCouleur =
        Ajouter(*this, std::make_unique<TChampImportCouleurs>(QStringLiteral("Couleur") + FSuffixe, false, FCouleurDefaut));
}

// Looks at the values alone, not at the mapping: it can be true for a line from which
// ImporterUneMatiere gets 0.
bool TChampImportMatieresKS::ValeurEstRenseignee() const {
  return FLibelle->ValeurEstRenseignee() || FUID->ValeurEstRenseignee();
}

int32_t TChampImportMatieresKS::NombreDeMatieres() const {
  const int32_t libelles = FLibelle->ValeurEstRenseignee() ? FLibelle->NbValeurs() : 0;
  const int32_t uids = FUID->ValeurEstRenseignee() ? FUID->NbValeurs() : 0;
  // The lists may differ in length. With labels "Maths,Chimie" and UIDs ",,U2" this is max(2, 3) =
  // 3, so index 2 is still visited.
  return std::max(libelles, uids);
}

QString TChampImportMatieresKS::LibelleMatiere(int32_t AIndice) const { return FLibelle->GetValeur(AIndice); }

QString TChampImportMatieresKS::StrValeur() const {
  return FLibelle->ValeurEstRenseignee() ? FLibelle->StrValeur() : FUID->StrValeur();
}

QString TChampImportMatieresKS::ValeurDe(const TCorrespondanceImport& ACorresp, const TChampImportListe* AListe,
                                         int32_t AIndice) {
  return Concerne(ACorresp, AListe) ? AListe->GetValeur(AIndice) : QString();
}

void TChampImportMatieresKS::Journaliser(uint32_t ANumero, const QString& AColonne) const {
  if (FJournal) FJournal(ANumero, AColonne);
}

uint32_t TChampImportMatieresKS::ImporterUneMatiere(const TCorrespondanceImport& ACorresp, int32_t AIndice,
                                                    bool& AEstCree) {
  AEstCree = false;
  TXiMatiere& matieres = *FBAseXi->XiMatiere();
  const QString uid = ValeurDe(ACorresp, FUID, AIndice);
  // A known UID settles the matter: label, code and colour are then not even read, and nothing is
  // written. If several records share it, the first is taken.
  if (!uid.isEmpty())
    if (const TCardinalDynArray parUid = matieres.IdentsParIdentifiant(uid); !parUid.empty()) return parUid.front();
  const QString libelle = ValeurDe(ACorresp, FLibelle, AIndice);
  // An unknown UID cannot create a subject by itself; a label is required from here on.
  if (libelle.isEmpty()) return 0;

  const QString code = ValeurDe(ACorresp, FCode, AIndice);
  TColor couleur = FCouleurDefaut;
  // A missing or blank entry in the colour list keeps the default. The colour serves creation
  // alone; a subject that is found keeps its own.
  if (Concerne(ACorresp, FCouleur) && !Trim(FCouleur->Val().value(AIndice)).isEmpty())
    couleur = FCouleur->GetValeur(AIndice);
  uint32_t matiere = matieres.NumeroParLibelleEtCode(libelle, code);
  // The exact search above compares the empty code too. Without a code, a label borne by a single
  // subject is enough: "Maths" finds the one "Maths" coded M1, but with M1 and M2 both present the
  // choice is ambiguous and a new subject is created. A given code that matches nothing skips this
  // step.
  if (matiere == 0 && code.isEmpty()) {
    TypeMatiere cle;
    cle.Libelle = libelle;
    if (const TCardinalDynArray homonymes = matieres.IndexLibelleCode()->Numeros(cle, 1); homonymes.size() == 1)
      matiere = homonymes.front();
  }
  if (matiere == 0) {
    uint32_t cree = 0;
    // The number is read back from the table with the same label and code, so a refused creation
    // leaves 0 and AEstCree false.
    if (AppelProtege([&] { ServiceMatiere(*FBAseXi)->Creer(code, libelle, couleur, cree); }))
      matiere = matieres.NumeroParLibelleEtCode(libelle, code);
    AEstCree = matiere != 0;
  }
  if (matiere == 0) return 0;
  // Reaching this point with a UID means that no subject bears it. A found subject that already
  // has one therefore has a different one and is refused; a found subject without UID is accepted
  // and its UID left blank here.
  if (!uid.isEmpty()) {
    if (AEstCree) {
      // A failure to write the UID does not undo the creation: the number is still returned, and
      // nothing is journalled.
      if (FModeAdmin && AppelProtege([&] { ServiceMatiere(*FBAseXi)->ModifierIdentifiant(matiere, uid); }))
        Journaliser(matiere, FUID->Nom());
    } else if (!matieres.Lire(matiere).Identifiant.isEmpty()) {
      return 0;
    }
  }
  return matiere;
}

bool TChampImportMatieresKS::MettreAJourSurModification(const TCorrespondanceImport& ACorresp, uint32_t ANumeroMatiere,
                                                        bool& AModification, const QString& ANewUId) {
  AModification = false;
  TXiMatiere& matieres = *FBAseXi->XiMatiere();
  // No record to update counts as success without change.
  if (ANumeroMatiere == 0 || !matieres.GetDonneesArticle(ANumeroMatiere)) return true;
  // A copy taken before any change; all the comparisons below are made against these initial
  // values.
  const TypeMatiere matiere = matieres.Lire(ANumeroMatiere);
  Ptr<IServiceMatiere> service;
  if (!AppelProtege([&] { service = ServiceMatiere(*FBAseXi); })) return false;
  // Sets AModification at the first change that succeeds. It stays true if a later one is refused,
  // so the caller can receive false together with AModification true, for example when the UID is
  // written and the label then refused.
  auto appeler = [&](auto&& AAppel) {
    if (!AppelProtege(AAppel)) return false;
    AModification = true;
    return true;
  };
  if (FModeAdmin) {
    QString uid;
    // A UID passed by the caller needs no mapping and may replace an existing one. The list's UID
    // just fills a blank: a subject bearing U9 keeps it when the list says U12 and ANewUId is
    // empty.
    if (!ANewUId.isEmpty() && ANewUId != matiere.Identifiant)
      uid = ANewUId;
    else if (matiere.Identifiant.isEmpty())
      uid = ValeurDe(ACorresp, FUID, 0);
    if (!uid.isEmpty()) {
      if (!appeler([&] { service->ModifierIdentifiant(ANumeroMatiere, uid); })) return false;
      Journaliser(ANumeroMatiere, FUID->Nom());
    }
  }
  const QString libelle = ValeurDe(ACorresp, FLibelle, 0);
  // Blank values never erase what the record holds, and equal values make no service call.
  if (!libelle.isEmpty() && libelle != matiere.Libelle &&
      !appeler([&] { service->ModifierLibelle(ANumeroMatiere, libelle); }))
    return false;
  const QString code = ValeurDe(ACorresp, FCode, 0);
  if (!code.isEmpty() && code != matiere.CodeMatiere && !appeler([&] { service->ModifierCode(ANumeroMatiere, code); }))
    return false;
  if (Concerne(ACorresp, FCouleur) && !Trim(FCouleur->Val().value(0)).isEmpty()) {
    const TColor couleur = FCouleur->GetValeur(0);
    if (couleur != matiere.CouleurMatiere) return appeler([&] { service->ModifierCouleur(ANumeroMatiere, couleur); });
  }
  return true;
}

std::vector<TypeViewImportExportChamp> TChampImportMatieresKS::RemplacerRacineListeViewChamps(
    const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable) {
  return TChampExportRessources::Remplacer(ARacine, ASuffixe, ATable, cVuesMatieres);
}

// ---------------------------------------------------------------------------
// Teacher

TChampImportEnseignantKS::TChampImportEnseignantKS(TBaseXiKS& ABaseXi, bool AObligatoire, bool AModeAdmin,
                                                   const TypeChampsEnseignantOptions& AOptions,
                                                   const QString& ASuffixe, const QString& ANom)
    : TChampImportInteger(ANom, AObligatoire), FBAseXi(&ABaseXi), FSuffixe(ASuffixe), FModeAdmin(AModeAdmin) {
  // The first name is added outside the group, so it does not meet the obligation on its own.
  TChampImportExport& nomUid = AjouterGroupeNomUid(*this, FSuffixe, AObligatoire);
  FUID = Ajouter(nomUid, std::make_unique<TChampImportString>(QStringLiteral("UID") + FSuffixe, false, 80));
  if (AOptions.Contient(TypeChampsEnseignantOption::CAS))
    FCAS = Ajouter(nomUid, std::make_unique<TChampImportString>(QStringLiteral("CAS") + FSuffixe, false, 80));
  FNom = Ajouter(nomUid, std::make_unique<TChampImportString>(QStringLiteral("Libelle") + FSuffixe, false, 50));
  FPrenom = Ajouter(*this, std::make_unique<TChampImportString>(QStringLiteral("Prenom") + FSuffixe, false, 30));
}

bool TChampImportEnseignantKS::ValeurEstRenseignee() const {
  return FNom->ValeurEstRenseignee() || FUID->ValeurEstRenseignee() || (FCAS && FCAS->ValeurEstRenseignee());
}

bool TChampImportEnseignantKS::ValiderTuple(const TCorrespondanceImport& ACorresp, uint32_t& ANoProf) {
  // Both flags are cleared for each call, so that EstCree and EstHomonyme describe the latest
  // teacher and not an earlier line's.
  FEstCree = false;
  FHomonyme = false;
  ANoProf = ChercherOuCreerProfesseur(*FBAseXi, ValeurChamp(ACorresp, FCAS), ValeurChamp(ACorresp, FUID), true, 0,
                                      ValeurChamp(ACorresp, FPrenom), QString(), ValeurChamp(ACorresp, FNom),
                                      FHomonyme, FEstCree);
  return ANoProf != 0;
}

std::vector<TypeViewImportExportChamp> TChampImportEnseignantKS::RemplacerRacineListeViewChamps(
    const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable) {
  return TChampExportRessources::Remplacer(ARacine, ASuffixe, ATable, cVuesEnseignant);
}

KS_CLASSE_DEFINIE(TChampImportMatieresKS)
KS_CLASSE_DEFINIE(TChampImportEnseignantKS)

}  // namespace ks
