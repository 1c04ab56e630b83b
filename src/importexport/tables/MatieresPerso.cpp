/*
 * Moves personalised subjects between the base and a text table, one line per pair of resource and
 * subject. The export first plans its rows as record numbers, then re-reads the records as each
 * row is asked for, so the plan stays small and can serve a later run. The import does all its
 * work line by line in ValiderTuple: the resource first, then the subject, then the personalised
 * subject, and last the relation that ties them. Each step needs the number found by the one
 * before, and a 0 or false stops the line there. Both sides start from the same view table, whose
 * reference names must match the declared fields.
 */
#include "importexport/tables/MatieresPerso.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/application/Progression.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ChampsImportMatieres.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// Each label is reached below as MatieresPerso_RS_ followed by its name, so renaming one here
// means changing the view table too.
KS_CHAINE_RESSOURCE(MatieresPerso, LibNUMERO, "N° de matière")
KS_CHAINE_RESSOURCE(MatieresPerso, LibPromos, "Promotion")
KS_CHAINE_RESSOURCE(MatieresPerso, LibCLAIDEXT, "Promotion - UID-Identifiant")
KS_CHAINE_RESSOURCE(MatieresPerso, LibCLACODE, "Promotion - Code")
KS_CHAINE_RESSOURCE(MatieresPerso, LibCLANOM, "Promotion - Nom")
KS_CHAINE_RESSOURCE(MatieresPerso, LibMatiere, "Matière")
KS_CHAINE_RESSOURCE(MatieresPerso, LibMatPerso, "Mat. personnalisée")
KS_CHAINE_RESSOURCE(MatieresPerso, RechercheEnCours, "Recherche des matières personnalisées à exporter...")

namespace {

using G = TypeGenreRessource;

// The import's error codes: no resource, no subject.
constexpr int32_t cCodeSansRessource = 190;
// Serves both the subject and the personalised subject, so the code alone does not tell which of
// the two was refused.
constexpr int32_t cCodeSansMatiere = 150;

// The label is held as a pointer to the resource string and turned into text when the view is
// built, not when this constant table is initialised.
struct TLigneVueMatPerso {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The rows of width 0 are composite roots. The export replaces all three by their sub-fields'
// rows, the import replaces "Matiere" and "MatPerso".
const TLigneVueMatPerso cVueMatPerso[] = {
    {"NUMERO", &MatieresPerso_RS_LibNUMERO, 10},       {"Promos", &MatieresPerso_RS_LibPromos, 0},
    {"CLAID_EXT", &MatieresPerso_RS_LibCLAIDEXT, 80},  {"CLACODE", &MatieresPerso_RS_LibCLACODE, 16},
    {"CLANOM", &MatieresPerso_RS_LibCLANOM, 50},       {"Matiere", &MatieresPerso_RS_LibMatiere, 0},
    {"MatPerso", &MatieresPerso_RS_LibMatPerso, 0},
};

}  // namespace

// Returns a fresh copy on each call, which the export and the import then alter on their own.
std::vector<TypeViewImportExportChamp> VueChampsMatieresPerso() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueMatPerso));
  for (const TLigneVueMatPerso& ligne : cVueMatPerso) vue.push_back({QString::fromLatin1(ligne.NomRef), (*ligne.Libelle)(), ligne.Largeur});
  return vue;
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportMatierePerso)

std::vector<TypeViewImportExportChamp> TExportMatierePerso::ConstruireListeViewChamps(bool) {
  // Each call works on the result of the one before. The suffixes keep the sub-columns of the two
  // subjects apart, and "_MAT" and "_Map" must equal those given to the fields in DeclarerChamps.
  std::vector<TypeViewImportExportChamp> vue = VueChampsMatieresPerso();
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Promos"), QStringLiteral("_DIP"), vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Matiere"), QStringLiteral("_MAT"), vue);
  return TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("MatPerso"), QStringLiteral("_Map"), vue);
}

// The caller's list is emptied whatever the column, so names left from an earlier call cannot
// remain in it.
void TExportMatierePerso::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  ANomsRef.clear();
}

void TExportMatierePerso::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  // InitialiserExport builds the list when it finds it empty, so declaring the fields again forces
  // a new build at the next run.
  FListeRessources.clear();
  FNumero = Declarer(std::make_unique<TChampExportString>(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), false));
  FPromos = Declarer(std::make_unique<TChampExportPromotions>(QStringLiteral("Promos")));
  FMatiere = Declarer(std::make_unique<TChampExportMatieres>(QStringLiteral("Matiere"), QStringLiteral("_MAT")));
  FMatPerso = Declarer(std::make_unique<TChampExportMatieres>(QStringLiteral("MatPerso"), QStringLiteral("_Map")));
}

// Works in two passes: it gathers the resources, then the subjects of each. Knowing the number of
// resources before the slower second pass gives the progression its maximum.
void TExportMatierePerso::ConstruireListe() {
  ++FNombreConstructions;
  TBaseXiKS& base = GetFXiBase();
  TXiRessource& ressources = *base.XiRessource();
  TXiMatiere& matieres = *base.XiMatiere();
  TXiCours& cours = *base.XiCours();
  std::vector<uint32_t> liste;
  TypeRessource cle{};
  // The kind is the one part of the key that is filled in, so the search covers every promotion
  // whatever its name or code.
  cle.Genre = G::Classe;
  for (const uint32_t promotion : ressources.IndexGenreNomCode()->Numeros(cle, 1)) {
    liste.push_back(promotion);
    // Parts are added right after their promotion, which gives the row order. Outside an automatic
    // export the list holds promotions alone.
    if (!FSurExportAutomatique) continue;
    for (const uint32_t partie : base.Requetes().Classes->ListeTDEtOptionsDeClasse(promotion))
      if (ressources.ArticleExiste(partie)) liste.push_back(partie);
  }
  if (FProgression) {
    FProgression->SetTexteInfoProgression(MatieresPerso_RS_RechercheEnCours());
    // Counts resources here, not rows: 4 promotions giving 60 rows show a maximum of 4 during the
    // build, then InitialiserExport sets it to 60.
    FProgression->SetValeurMax(uint32_t(liste.size()));
    FProgression->SetValeur(0);
  }
  uint32_t position = 0;
  for (const uint32_t ressource : liste) {
    std::vector<uint32_t> sujets;
    for (const uint32_t c : base.Requetes().Cours->ListeCoursDeRessource(ressource)) {
      if (!cours.ArticleExiste(c)) continue;
      const uint32_t matiere = cours.Lire(c).NumeroMatiere;
      // Courses without a subject, or whose subject no longer exists, are passed over, and a
      // subject is kept once. Courses teaching 7, 0, 3 and 7 leave 7 and 3.
      if (matiere && matieres.ArticleExiste(matiere) && std::find(sujets.begin(), sujets.end(), matiere) == sujets.end())
        sujets.push_back(matiere);
    }
    std::vector<TypeMatiere> lues;
    for (const uint32_t m : sujets) lues.push_back(matieres.Lire(m));
    // The record number settles equal labels and codes. std::sort does not keep the order of equal
    // elements, so without it such rows could change places between builds.
    std::sort(lues.begin(), lues.end(), [](const TypeMatiere& A, const TypeMatiere& B) {
      if (A.Libelle != B.Libelle) return A.Libelle < B.Libelle;
      if (A.CodeMatiere != B.CodeMatiere) return A.CodeMatiere < B.CodeMatiere;
      return A.Ident < B.Ident;
    });
    // The relation is looked up with the resource's kind as well as its number. A resource without
    // subjects adds no row.
    const G genre = ressources.Lire(ressource).Genre;
    for (const TypeMatiere& m : lues)
      FListeRessources.push_back(
          {ressource, m.Ident, base.XiRelationRessourceMatiere()->NumeroParRessourceEtMatiere(genre, ressource, m.Ident)});
    if (FProgression) FProgression->SetValeur(++position);
  }
}

void TExportMatierePerso::InitialiserExport(TCibleExport&) {
  // The locale mode is set through the field class, not on one field, so it must be in place
  // before the first row is filled.
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  // A list that came out empty is built again at the next run, since emptiness is the sign that no
  // build was done.
  if (FListeRessources.empty()) ConstruireListe();
  if (FProgression) {
    FProgression->SetTexteInfoProgression(QString());
    FProgression->SetValeurMax(uint32_t(FListeRessources.size()));
    FProgression->SetValeur(0);
  }
}

// The counter is raised before use, so it is both the row's printed number and its index plus one.
// With 3 rows, calls 1 to 3 fill the fields and the fourth returns false.
bool TExportMatierePerso::ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) {
  TBaseXiKS& base = GetFXiBase();
  ++FCptData;
  if (FCptData < 1 || FCptData > int32_t(FListeRessources.size())) return false;
  const TExpMatPerso& ligne = FListeRessources[std::size_t(FCptData - 1)];
  FNumero->SetVal(QString::number(FCptData));
  // The same field objects serve every row, so each is emptied before it takes the new value.
  FPromos->Effacer();
  FPromos->SetUneValeur(base, ligne.NumeroRessource);
  FMatiere->Effacer();
  const std::array<uint32_t, 1> matiere{ligne.NumeroMatiere};
  FMatiere->SetValeurs(base, matiere);
  // Emptied before the tests below, so a row without a personalised subject does not show the one
  // of the row before.
  FMatPerso->Effacer();
  TXiRelationRessourceMatiere& relations = *base.XiRelationRessourceMatiere();
  // The list may come from an earlier run, so the relation is checked and read again here. The
  // personalised subject exported is therefore the current one, and a relation deleted since
  // leaves the columns empty.
  if (ligne.NumeroRelResMat && relations.ArticleExiste(ligne.NumeroRelResMat)) {
    const uint32_t perso = relations.Lire(ligne.NumeroRelResMat).NumeroMatierePerso;
    if (perso && base.XiMatiere()->ArticleExiste(perso)) {
      const std::array<uint32_t, 1> personnalisee{perso};
      FMatPerso->SetValeurs(base, personnalisee);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportMatierePerso)

std::vector<TypeViewImportExportChamp> TImportMatierePerso::ConstruireListeViewChamps(bool) {
  std::vector<TypeViewImportExportChamp> vue = VueChampsMatieresPerso();
  // The suffixes must be those passed to the two import fields in DeclarerChamps, or the columns
  // shown would not match the fields that read them.
  vue = TChampImportMatieresKS::RemplacerRacineListeViewChamps(QStringLiteral("Matiere"), QStringLiteral("_MAT"), vue);
  return TChampImportMatieresKS::RemplacerRacineListeViewChamps(QStringLiteral("MatPerso"), QStringLiteral("_Map"), vue);
}

void TImportMatierePerso::DeclarerChamps() {
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  FMatiere = Declarer(std::make_unique<TChampImportMatieresKS>(
      base, true, reserves, TypeChampsMatiereOptions{TypeChampsMatiereOption::Code, TypeChampsMatiereOption::Couleur},
      QStringLiteral("_MAT"), QStringLiteral("Matiere")));
  // The callback holds this object, which must outlive the field's use of it. Both subjects fields
  // journal under "Matiere", as a personalised subject is itself a subject record.
  FMatiere->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
    JournaliserChangementReserve(QStringLiteral("Matiere"), ANumero, AColonne);
  });
  // Builds a small tree: CLA holds CLAIDNOM and CLACODE, and CLAIDNOM holds CLAID_EXT and CLANOM.
  // Each parent takes over its sub-field, so the pointers kept here are borrowed. The casts are
  // sound because each sub-field has just been created with that very type.
  auto* cla = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("CLA"), true, TSousChampsImportExport{}));
  auto* idNom = cla->AddSousChamp(
      std::make_unique<TChampImportExport>(QStringLiteral("CLAIDNOM"), true, TSousChampsImportExport{}));
  FIdClasse = static_cast<TChampImportString*>(
      idNom->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("CLAID_EXT"), false, 80)));
  FNomClasse = static_cast<TChampImportDiplomeKS*>(
      idNom->AddSousChamp(std::make_unique<TChampImportDiplomeKS>(QStringLiteral("CLANOM"), false, 50)));
  FCodeClasse = static_cast<TChampImportDiplomeKS*>(
      cla->AddSousChamp(std::make_unique<TChampImportDiplomeKS>(QStringLiteral("CLACODE"), false, 16)));
  FMatPerso = Declarer(std::make_unique<TChampImportMatieresKS>(base, false, reserves, TypeChampsMatiereOptions{},
                                                                QStringLiteral("_Map"), QStringLiteral("MatPerso")));
  FMatPerso->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
    JournaliserChangementReserve(QStringLiteral("Matiere"), ANumero, AColonne);
  });
}

void TImportMatierePerso::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  // The permission is asked again at the start of the run, so the fields do not depend on the
  // answer they got when declared.
  FMatiere->SetModeAdmin(ChangementsReservesPermis());
  FMatPerso->SetModeAdmin(ChangementsReservesPermis());
}

// Left empty because ValiderTuple has already written each line when it accepts it.
void TImportMatierePerso::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {}

// A UID that finds a resource settles the matter, and the name and code columns are then not
// looked at. An unknown UID falls back to the name, and may be given to the resource if the name
// creates one.
uint32_t TImportMatierePerso::Ressource(const TCorrespondanceImport& ACorresp) {
  TBaseXiKS& base = GetFXiBase();
  TXiRessource& ressources = *base.XiRessource();
  const QString uid = ChampDonne(ACorresp, FIdClasse) ? Trim(FIdClasse->Val()) : QString();
  if (!uid.isEmpty())
    if (const uint32_t trouvee = ChercherPromotionOuTDOptionParIdentifiant(base, uid)) return trouvee;
  if (!ChampDonne(ACorresp, FNomClasse)) return 0;
  const G genre = FNomClasse->Genre();
  QString codePromotion;
  QString codePartie;
  if (ChampDonne(ACorresp, FCodeClasse)) {
    // The code is split according to the kind read from the name, so this call must come before
    // Diplome() and Partie() are read.
    FCodeClasse->PreparerValeurCode(genre);
    codePromotion = FCodeClasse->Diplome();
    codePartie = FCodeClasse->Partie();
  }
  bool partieCree = false;
  bool partitionCree = false;
  bool promotionCree = false;
  const uint32_t ressource =
      ChercherOuCreerRessourcePromotion(base, genre, FNomClasse->Diplome(), codePromotion, FNomClasse->Partition(),
                                        FNomClasse->Partie(), codePartie, partieCree, partitionCree, promotionCree);
  if (!ressource || !ressources.ArticleExiste(ressource)) return 0;
  const bool cree = promotionCree || partitionCree || partieCree;
  // One creation is counted per line, for the widest level created. A new promotion that brings a
  // new partition and a new TD counts as one "Diplome".
  if (promotionCree)
    AjouterCreationEntite(QStringLiteral("Diplome"), false);
  else if (partitionCree)
    AjouterCreationEntite(QStringLiteral("Partition"), false);
  else if (partieCree)
    AjouterCreationEntite(genre == G::TD ? QStringLiteral("TD") : QStringLiteral("Option"), false);
  // A resource that already existed is returned untouched: a different code or UID on the line
  // does not change it.
  if (!cree) return ressource;
  TypeRessource r = ressources.Lire(ressource);
  // The UID goes onto a new resource that has none, when reserved changes are allowed. If another
  // resource already bears it, the UID is left out and the line goes on.
  if (!uid.isEmpty() && ChangementsReservesPermis() && r.Identifiant.isEmpty()) {
    const uint32_t porteur = r.Genre == G::Classe ? ChercherPromotionParIdentifiant(base, uid)
                                                   : ChercherTDOuOptionParIdentifiant(base, uid);
    if (!porteur) {
      if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierIdentifiant(ressource, uid); })) return 0;
      JournaliserChangementReserve(r.Genre == G::Classe ? QStringLiteral("Diplome") : QStringLiteral("TD"), ressource,
                                   QStringLiteral("UID"));
      // The service has changed the record since r was read, and r is passed whole to Modifier
      // below. Reading it again keeps the new UID in that copy.
      r = ressources.Lire(ressource);
    }
  }
  const bool estPromotion = r.Genre == G::Classe;
  const QString nom = estPromotion ? FNomClasse->Diplome() : FNomClasse->Partie();
  const QString code = estPromotion ? codePromotion : codePartie;
  bool ecrire = false;
  // An empty value never erases what the record holds, and equal values cause no service call.
  if (!nom.isEmpty() && nom != r.Nom) {
    r.Nom = nom;
    ecrire = true;
  }
  if (!code.isEmpty() && code != r.Code) {
    r.Code = code;
    ecrire = true;
  }
  if (ecrire && !AppelProtege([&] { ProxyServiceRessource(base)->Modifier(ressource, r); })) return 0;
  return ressource;
}

bool TImportMatierePerso::Personnaliser(uint32_t ARessource, uint32_t AMatiere, uint32_t APerso) {
  TBaseXiKS& base = GetFXiBase();
  if (!base.XiRessource()->ArticleExiste(ARessource)) return false;
  const G genre = base.XiRessource()->Lire(ARessource).Genre;
  TXiRelationRessourceMatiere& relations = *base.XiRelationRessourceMatiere();
  const uint32_t relation = relations.NumeroParRessourceEtMatiere(genre, ARessource, AMatiere);
  if (relation) {
    // Importing the same line twice ends here the second time: accepted, with no write and no
    // modification counted.
    if (relations.Lire(relation).NumeroMatierePerso == APerso) return true;
    const std::array<uint32_t, 1> tableau{ARessource};
    Ptr<IResultat> resultat;
    // A refusal can come in two ways, from the guarded call itself or from the result it returns.
    // A null result counts as success.
    if (!AppelProtege([&] {
          resultat = ProxyServiceRessource(base)->ModifierMatierePersoDuTableau(
              tableau, AMatiere, APerso, true, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        }) ||
        (resultat && resultat->EstErreur()))
      return false;
    AjouterModificationEntite(QStringLiteral("MatierePerso"), true);
    return true;
  }
  uint32_t cree = 0;
  // Without a relation, the subject and its personalised subject are attached in a single call, so
  // no relation without the latter is left between two steps.
  if (!AppelProtege([&] { ProxyServiceRessource(base)->AjouterMatiere(ARessource, AMatiere, genre, cree, APerso); }))
    return false;
  AjouterCreationEntite(QStringLiteral("MatierePerso"), true);
  return true;
}

bool TImportMatierePerso::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                       const TypeHandlerImportExport& AHandlerErreur) {
  // A simulation accepts the line before any lookup, because the lookups below may create records.
  if (FEnSimulation) return true;
  const auto refuser = [&](int32_t ACode) {
    if (AHandlerErreur) AHandlerErreur(ACode, this, nullptr, ANumeroLigne, {});
    return false;
  };
  try {
    // The resource comes first, so a line refused for lack of one has not created any subject.
    const uint32_t ressource = Ressource(ACorresp);
    if (!ressource) return refuser(cCodeSansRessource);
    bool cree = false;
    const uint32_t matiere = FMatiere->ImporterUneMatiere(ACorresp, 0, cree);
    if (!matiere) return refuser(cCodeSansMatiere);
    if (cree) AjouterCreationEntite(QStringLiteral("Matiere"), true);
    // Without a personalised subject the line is accepted here, and an existing relation keeps the
    // one it has.
    if (!ChampDonne(ACorresp, FMatPerso)) return true;
    const uint32_t perso = FMatPerso->ImporterUneMatiere(ACorresp, 0, cree);
    if (!perso) return refuser(cCodeSansMatiere);
    if (cree) AjouterCreationEntite(QStringLiteral("Matiere"), true);
    return Personnaliser(ressource, matiere, perso);
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ks
