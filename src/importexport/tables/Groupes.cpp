/*
 * Exports groups with their components and imports them back through the business services. The
 * export first sorts the relations into a list of numbers, then hands out one row per call,
 * walking that list with an index kept between calls; fields also keep their values between rows,
 * which component rows rely on. The import handles each line completely in ValiderTuple: component
 * first, then group, then the group's columns, then the link between the two. Fields are declared
 * before either run, and some exist only under certain settings, so their pointers may be null.
 */
#include "importexport/tables/Groupes.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/RessourcesImport.h"
#include "importexport/tables/Salles.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheEffectifCalcule.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// Each entry yields an object named Groupes_RS_ plus its second argument, which the table below
// points to. "Code" and "Couleur" appear twice because a group and its component have separate
// columns.
KS_CHAINE_RESSOURCE(Groupes, LibNUMERO, "N° d'enregistrement")
KS_CHAINE_RESSOURCE(Groupes, LibCODE, "Code")
KS_CHAINE_RESSOURCE(Groupes, LibIDEXT, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Groupes, LibNEWID, "Nouvel UID-Identifiant")
KS_CHAINE_RESSOURCE(Groupes, LibNOM, "Nom du regroupement")
KS_CHAINE_RESSOURCE(Groupes, LibCOULEUR, "Couleur")
KS_CHAINE_RESSOURCE(Groupes, LibCOMPOS, "Composante")
KS_CHAINE_RESSOURCE(Groupes, LibCODECOMPOS, "Code")
KS_CHAINE_RESSOURCE(Groupes, LibNOMCOMPOS, "Nom")
KS_CHAINE_RESSOURCE(Groupes, LibCOULCompos, "Couleur")
KS_CHAINE_RESSOURCE(Groupes, LibEFFSAISI, "Effectif saisi")
KS_CHAINE_RESSOURCE(Groupes, LibEFFCALC, "Effectif calculé")
KS_CHAINE_RESSOURCE(Groupes, LibANTAUX, "Occupation : Taux")
KS_CHAINE_RESSOURCE(Groupes, LibANDUREE, "Occupation : Durée de cours")
KS_CHAINE_RESSOURCE(Groupes, LibANVOL, "Occupation : Volume horaire")
KS_CHAINE_RESSOURCE(Groupes, LibPERTAUX, "Occ. période : Taux")
KS_CHAINE_RESSOURCE(Groupes, LibPERDUREE, "Occ. période : Durée")
KS_CHAINE_RESSOURCE(Groupes, LibPERVOL, "Occ. période : Volume")
KS_CHAINE_RESSOURCE(Groupes, LibCAnnuel, "Coût annuel")
KS_CHAINE_RESSOURCE(Groupes, LibCPeriode, "Coût de la période")
KS_CHAINE_RESSOURCE(Groupes, LibIDELEVE, "Etudiants - UID-Identifiant")

namespace {

using G = TypeGenreRessource;

// One row of the view table. It points to the label object rather than holding its text, so the
// text is obtained when the view is built and not when this table is initialised.
struct TLigneVueGroupe {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The reference names are the paths under which the fields are declared further down; renaming one
// here means renaming it there too. COMPOS is the parent of the three component columns and has
// width 0.
const TLigneVueGroupe cVueGroupes[] = {
    {"NUMERO", &Groupes_RS_LibNUMERO, 10},       {"CODE", &Groupes_RS_LibCODE, 16},
    {"ID_EXT", &Groupes_RS_LibIDEXT, 80},        {"NEW_ID", &Groupes_RS_LibNEWID, 80},
    {"NOM", &Groupes_RS_LibNOM, 50},             {"COULEUR", &Groupes_RS_LibCOULEUR, 8},
    {"COMPOS", &Groupes_RS_LibCOMPOS, 0},        {"CODE_COMPOS", &Groupes_RS_LibCODECOMPOS, 255},
    {"NOM_COMPOS", &Groupes_RS_LibNOMCOMPOS, 255}, {"COUL_Compos", &Groupes_RS_LibCOULCompos, 8},
    {"EFF_SAISI", &Groupes_RS_LibEFFSAISI, 8},   {"EFF_CALC", &Groupes_RS_LibEFFCALC, 8},
    {"AN_TAUX", &Groupes_RS_LibANTAUX, 8},       {"AN_DUREE", &Groupes_RS_LibANDUREE, 8},
    {"AN_VOL", &Groupes_RS_LibANVOL, 16},        {"PER_TAUX", &Groupes_RS_LibPERTAUX, 8},
    {"PER_DUREE", &Groupes_RS_LibPERDUREE, 8},   {"PER_VOL", &Groupes_RS_LibPERVOL, 16},
    {"CAnnuel", &Groupes_RS_LibCAnnuel, 10},     {"CPeriode", &Groupes_RS_LibCPeriode, 10},
    {"ID_ELEVE", &Groupes_RS_LibIDELEVE, 80},
};

// The kinds a group may have as a component row in the export; a relation to another kind yields
// no such row.
bool EstComposante(G AGenre) { return AGenre == G::Classe || AGenre == G::TD || AGenre == G::Option; }

}  // namespace

// Builds a fresh list at each call, so the caller may blank or change rows without touching the
// shared table.
std::vector<TypeViewImportExportChamp> VueChampsGroupes() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueGroupes));
  for (const TLigneVueGroupe& ligne : cVueGroupes)
    vue.push_back({QString::fromLatin1(ligne.NomRef), (*ligne.Libelle)(), ligne.Largeur});
  return vue;
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportGroupe)

std::vector<TypeViewImportExportChamp> TExportGroupe::ConstruireListeViewChamps(bool AAutomatique) {
  std::vector<TypeViewImportExportChamp> vue = VueChampsGroupes();
  if (AAutomatique)
    for (TypeViewImportExportChamp& ligne : vue)
      if (RangeeCalculee(ligne.NomRef)) ligne = TypeViewImportExportChamp{};
  return vue;
}

void TExportGroupe::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

// Creates the export fields and keeps pointers to those that the rows fill. The parent's fields
// are declared first, and the two fields about individual students stay null when the base does
// not manage them.
void TExportGroupe::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  IParametresConfiguration* configuration = base.ParametresConfiguration();
  const bool parEleves = configuration && configuration->GetGestionParEleves();
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  const auto entier = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportInteger>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  // These occupation fields take the column name before the path, the reverse of the string and
  // integer fields above. The lambdas hide this, so their callers can keep path first.
  const auto annuelle = [&](const char* AChemin, const char* AColonne) {
    return Declarer(std::make_unique<TChampExportOccAnnuelleKS>(base, false, QString::fromLatin1(AColonne),
                                                                QString::fromLatin1(AChemin)));
  };
  const auto periode = [&](const char* AChemin, const char* AColonne) {
    return Declarer(std::make_unique<TChampExportOccPeriodeKS>(base, false, QString::fromLatin1(AColonne),
                                                               QString::fromLatin1(AChemin)));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  FIdExt = chaine("ID_EXT", "UID");
  FCode = chaine("CODE", "CODE");
  FNom = chaine("NOM", "NOM");
  FCouleur = entier("COULEUR", "Couleur");
  auto* compos = Declarer(std::make_unique<TChampExportInteger>(QStringLiteral("COMPOS"), QStringLiteral("Composante"),
                                                                false, TSousChampsImportExport{}));
  // The cast is sound because AddSousChamp hands back the very object passed to it; the type in
  // the cast must follow the type created.
  FComposCode = static_cast<TChampExportDiplomeKS*>(compos->AddSousChamp(std::make_unique<TChampExportDiplomeKS>(
      base, false, QStringLiteral("CODECOMPOS"), QStringLiteral("CODE_COMPOS"))));
  FComposNom = static_cast<TChampExportDiplomeKS*>(compos->AddSousChamp(std::make_unique<TChampExportDiplomeKS>(
      base, false, QStringLiteral("NOMCOMPOS"), QStringLiteral("NOM_COMPOS"))));
  FComposCoul = static_cast<TChampExportInteger*>(compos->AddSousChamp(
      std::make_unique<TChampExportInteger>(QStringLiteral("COUL_Compos"), QStringLiteral("COLORCOMPOS"), false)));
  FEffSaisi = entier("EFF_SAISI", "EFFSAISI");
  FEffCalc = parEleves ? entier("EFF_CALC", "EFFCALCU") : nullptr;
  FAnTaux = annuelle("AN_TAUX", "OCCTAUX");
  FAnDuree = annuelle("AN_DUREE", "OCCDUREE");
  FAnVol = annuelle("AN_VOL", "OCCVOL");
  FPerTaux = periode("PER_TAUX", "OCCPETAUX");
  FPerDuree = periode("PER_DUREE", "OCCPEDUREE");
  FPerVol = periode("PER_VOL", "OCCPEVOL");
  // No pointer is kept for the two cost fields, so the row code below never sets them. Their
  // arguments are column name, then path: "CAnnuel" is the name used by the view table.
  Declarer(std::make_unique<TChampExportCoutKS>(base, false, QStringLiteral("COUT_AN"), QStringLiteral("CAnnuel")));
  Declarer(std::make_unique<TChampExportCoutKS>(base, false, QStringLiteral("COUT_PER"), QStringLiteral("CPeriode")));
  FIdEleves = parEleves ? Declarer(std::make_unique<TChampExportListeSimple>(QStringLiteral("ID_ELEVE"),
                                                                             QStringLiteral("UID_ETU"), false))
                        : nullptr;
}

// Resets the numbering and builds the ordered list of relations that ProchainTupleExport walks. It
// must run before the first row is asked for, and again for a new export, since the index and
// counters live in the object.
void TExportGroupe::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  FNumSsLigne = 0;
  FIndice = 0;
  FLesGroupes.clear();
  TXiRelationRessources& relations = *GetFXiBase().XiRelationRessources();
  // Each group's own relation first, then its components by kind and name.
  std::vector<std::tuple<QString, uint32_t, bool, G, QString, uint32_t>> cles;
  for (const uint32_t n : relations.GetNumerosArticles()) {
    const TypeRelationRessources r = relations.Lire(n);
    if (r.GenreRessource1 != G::Groupe) continue;
    // The group's relation with itself stands for the group's own row; the others link it to
    // something else.
    const bool propre = r.GenreRessource2 == G::Groupe && r.NumeroRessource2 == r.NumeroRessource1;
    // The key sorts by group name, then group number, so two groups with the same name do not mix
    // their components. The negated flag puts the own relation first, as false sorts before true:
    // for group 7, (7, false) comes before (7, true, TD...). The relation number comes last,
    // settles ties and is the only part kept.
    cles.emplace_back(r.NomRessource1, r.NumeroRessource1, !propre, r.GenreRessource2, r.NomRessource2, n);
  }
  std::sort(cles.begin(), cles.end());
  for (const auto& cle : cles) FLesGroupes.push_back(std::get<5>(cle));
  if (FProgression) {
    // The maximum counts relations, not rows, which matches the value set later from FIndice;
    // relations passed over still move the bar.
    FProgression->SetValeurMax(uint32_t(FLesGroupes.size()));
    FProgression->SetValeur(0);
  }
}

// Fills the fields for one row and returns true, or returns false when the list is exhausted.
// Relations that give no row are passed over inside the same call.
bool TExportGroupe::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport&) {
  TBaseXiKS& base = GetFXiBase();
  TXiRelationRessources& relations = *base.XiRelationRessources();
  TXiRessource& ressources = *base.XiRessource();
  // Options of another type leave this null, and the export then gives group rows only.
  const auto* options = dynamic_cast<const TOptionsFormatExportKS*>(&ACible.GetOptionsFormat());
  const bool deployer = options && options->DeployerLesRessources;
  // Starts true at each call. A skipped group sets it to false and the loop goes on, so its
  // components are passed over in the same call. It needs no reset to true: the next group that is
  // allowed returns its row, and its components are read by later calls.
  bool composantesPermises = true;
  while (FIndice < int32_t(FLesGroupes.size())) {
    const uint32_t numero = FLesGroupes[std::size_t(FIndice)];
    // Advanced before any test, so that neither a passed-over relation nor a returned row is met
    // again.
    ++FIndice;
    if (!relations.ArticleExiste(numero)) return false;
    const TypeRelationRessources r = relations.Lire(numero);
    if (r.GenreRessource1 != G::Groupe || r.GenreRessource2 == G::Professeur || r.GenreRessource2 == G::Salle)
      return false;
    if (!ressources.ArticleExiste(r.NumeroRessource1) || !ressources.ArticleExiste(r.NumeroRessource2)) return false;
    if (FProgression) FProgression->SetValeur(uint32_t(FIndice));
    if (r.GenreRessource2 == G::Groupe) {
      // An automatic export takes every group, whatever its extracted and visible marks.
      if (!FSurExportAutomatique && !(bool(r.EstExtrait) && bool(r.EstVisualisable))) {
        composantesPermises = false;
        continue;
      }
      // Counted only once the group is kept, so skipped groups leave no gap in the numbers, and
      // the component count restarts for each group.
      ++FCptData;
      FNumSsLigne = 0;
      const TypeRessource groupe = ressources.Lire(r.NumeroRessource1);
      FNumero->SetVal(QString::number(FCptData));
      FCode->SetVal(groupe.Code);
      FNom->SetVal(groupe.Nom);
      FCouleur->SetVal(groupe.Couleur);
      // The component columns would otherwise still hold the last component of the previous group.
      FComposCode->InitialiserValeur();
      FComposNom->InitialiserValeur();
      FComposCoul->SetVal(0);
      RemplirCommuns(r.NumeroRessource1, ACible.GetOptionsFormat());
      return true;
    }
    // The test on FCptData keeps a component from being numbered "0.001" before any group row has
    // been written.
    if (!composantesPermises || !deployer || !EstComposante(r.GenreRessource2) || FCptData < 1) continue;
    ++FNumSsLigne;
    // The suffix is padded to at least three digits: group 2, component 5 gives "2.005", and a
    // thousandth component would give "2.1000". The group's code, name and colour are deliberately
    // not set here, so they stay from the group's row.
    FNumero->SetVal(QStringLiteral("%1.%2").arg(FCptData).arg(FNumSsLigne, 3, 10, QLatin1Char('0')));
    FComposCode->SetCodeDiplome(r.NumeroRessource2);
    FComposNom->SetNomDiplome(r.NumeroRessource2);
    FComposCoul->SetVal(ressources.Lire(r.NumeroRessource2).Couleur);
    RemplirCommuns(r.NumeroRessource2, ACible.GetOptionsFormat());
    return true;
  }
  return false;
}

// Expects an existing resource, which the caller has checked for both ends of the relation. For a
// component row the UID and head counts are thus the component's own, not the group's.
void TExportGroupe::RemplirCommuns(uint32_t ARessource, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeRessource r = base.XiRessource()->Lire(ARessource);
  FIdExt->SetVal(r.Identifiant);
  FEffSaisi->SetVal(r.EffectifSaisi);
  // Null when students are not managed individually. Without a cache the calculated count is
  // written as 0.
  if (FEffCalc) {
    TCacheEffectifCalcule* cache = base.GetCacheEffectifCalcule();
    FEffCalc->SetVal(cache ? int32_t(cache->Get(ARessource, cDomaineComplet)) : 0);
  }
  // The first argument selects the quantity: 0 for the volume, 1 for the rate, 2 for the duration,
  // alike for the year and the period. An automatic export leaves these fields alone, as its view
  // blanks their rows.
  if (!FSurExportAutomatique) {
    const bool decimal = AFormat.DureeEnDecimal();
    FAnVol->SetValeur(0, ARessource, decimal);
    FAnTaux->SetValeur(1, ARessource, decimal);
    FAnDuree->SetValeur(2, ARessource, decimal);
    FPerVol->SetValeur(0, ARessource, decimal);
    FPerTaux->SetValeur(1, ARessource, decimal);
    FPerDuree->SetValeur(2, ARessource, decimal);
  }
  if (FIdEleves) {
    // The list is filled by appending, so without this reset a row would also carry the students
    // of the rows before it.
    FIdEleves->InitialiserValeur();
    TXiEleve* eleves = base.XiEleve();
    for (const uint32_t eleve :
         base.Requetes().Eleves->ListeElevesDeRessourceDansDomaine(ARessource, cDomaineComplet, false))
      if (eleves->ArticleExiste(eleve)) FIdEleves->Val().Append(eleves->Lire(eleve).Identifiant);
  }
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportGroupe)

void TImportGroupe::DeclarerChamps() {
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  // UID and name are two ways to designate the group, grouped under one parent. ValiderTuple
  // refuses the line when neither is given.
  auto* cle = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("IDOUNOM"), true, TSousChampsImportExport{}));
  FId = static_cast<TChampImportString*>(
      cle->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("ID_EXT"), false, 80)));
  FNom = static_cast<TChampImportString*>(
      cle->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("NOM"), false, 50)));
  // Exists only if reserved changes are permitted when the fields are declared; Transferer tests
  // the pointer before using it.
  FNewId = reserves ? Declarer(std::make_unique<TChampImportString>(QStringLiteral("NEW_ID"), false, 80)) : nullptr;
  FCode = Declarer(std::make_unique<TChampImportString>(QStringLiteral("CODE"), false, 16));
  FCouleur = Declarer(std::make_unique<TChampImportCouleur>(QStringLiteral("COULEUR"), false));
  FEffectif = Declarer(std::make_unique<TChampImportInteger>(QStringLiteral("EFF_SAISI"), false, 0, 99999));
  auto* compos =
      Declarer(std::make_unique<TChampImportExport>(QStringLiteral("COMPOS"), false, TSousChampsImportExport{}));
  FComposCode = static_cast<TChampImportDiplomeKS*>(
      compos->AddSousChamp(std::make_unique<TChampImportDiplomeKS>(QStringLiteral("CODE_COMPOS"), false, 16)));
  FComposNom = static_cast<TChampImportDiplomeKS*>(
      compos->AddSousChamp(std::make_unique<TChampImportDiplomeKS>(QStringLiteral("NOM_COMPOS"), true, 50)));
  FComposCoul = static_cast<TChampImportCouleur*>(
      compos->AddSousChamp(std::make_unique<TChampImportCouleur>(QStringLiteral("COUL_Compos"), false)));
}

void TImportGroupe::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
}

// Nothing is left to transfer at the end: ValiderTuple has already written each accepted line.
void TImportGroupe::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {}

// A return of 0 has two meanings told apart by ARefuse: false when the line names no component,
// true when the component could not be obtained or coloured. The caller must test ARefuse before
// using the number.
uint32_t TImportGroupe::Composante(const TCorrespondanceImport& ACorresp, bool& ARefuse) {
  ARefuse = false;
  // The name decides: a component code or colour given without it is ignored.
  if (!ChampDonne(ACorresp, FComposNom)) return 0;
  TBaseXiKS& base = GetFXiBase();
  const G genre = FComposNom->Genre();
  QString codePromotion;
  QString codePartie;
  if (ChampDonne(ACorresp, FComposCode)) {
    // The kind comes from the name and is given to the code field before its parts are read, so
    // the order of these three calls matters.
    FComposCode->PreparerValeurCode(genre);
    codePromotion = FComposCode->Diplome();
    codePartie = FComposCode->Partie();
  }
  bool partieCree = false;
  bool partitionCree = false;
  bool promotionCree = false;
  const uint32_t composante = ChercherOuCreerRessourcePromotion(
      base, genre, FComposNom->Diplome(), codePromotion, FComposNom->Partition(), FComposNom->Partie(), codePartie,
      partieCree, partitionCree, promotionCree);
  if (!composante || !base.XiRessource()->ArticleExiste(composante)) {
    ARefuse = true;
    return 0;
  }
  // Tested from the widest creation to the narrowest, and one only is counted: a line that makes a
  // promotion with its partition and its TD is reported as one "Diplome".
  if (promotionCree)
    AjouterCreationEntite(QStringLiteral("Diplome"), false);
  else if (partitionCree)
    AjouterCreationEntite(QStringLiteral("Partition"), false);
  else if (partieCree)
    AjouterCreationEntite(genre == G::TD ? QStringLiteral("TD") : QStringLiteral("Option"), false);
  // The service is called only for a colour that differs, so repeating a component on several
  // lines causes no needless write.
  if (ChampDonne(ACorresp, FComposCoul) && FComposCoul->Val() != base.XiRessource()->Lire(composante).Couleur) {
    const uint32_t tableau[1] = {composante};
    Ptr<IResultat> resultat;
    // Two ways to fail are covered: the protected call itself, and a returned result that carries
    // an error. A null result counts as success.
    if (!AppelProtege([&] {
          resultat = ProxyServiceRessource(base)->ModifierCouleurTableau(
              tableau, FComposCoul->Val(), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        }) ||
        (resultat && resultat->EstErreur())) {
      ARefuse = true;
      return 0;
    }
  }
  return composante;
}

// Looks the group up by UID first, then by name and code, creating it in the second case if
// needed. A UID that finds nothing and comes without a name gives 0, because a UID alone cannot
// create a group.
uint32_t TImportGroupe::Groupe(const TCorrespondanceImport& ACorresp, bool& AEstCree) {
  AEstCree = false;
  TBaseXiKS& base = GetFXiBase();
  const QString uid = ChampDonne(ACorresp, FId) ? Trim(FId->Val()) : QString();
  if (!uid.isEmpty())
    if (const uint32_t trouve = ChercherGroupeParIdentifiant(base, uid)) return trouve;
  if (!ChampDonne(ACorresp, FNom)) return 0;
  const QString code = ChampDonne(ACorresp, FCode) ? Trim(FCode->Val()) : QString();
  const uint32_t groupe = ChercherOuCreerGroupe(base, Trim(FNom->Val()), code, AEstCree);
  // A UID naming no group while the name gives one bearing another UID.
  if (groupe && !AEstCree && !uid.isEmpty() && base.XiRessource()->ArticleExiste(groupe) &&
      !base.XiRessource()->Lire(groupe).Identifiant.isEmpty())
    return 0;
  // A found group without any UID does get here: with UID "A1" unknown and "Chorale" found, the
  // line is refused if Chorale bears "B2" but goes on if it bears none, and Transferer may then
  // give it "A1".
  return groupe;
}

bool TImportGroupe::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  // Leaves before any lookup, because the lookups below create what they do not find and a
  // simulation must write nothing.
  if (FEnSimulation) return true;
  TBaseXiKS& base = GetFXiBase();
  try {
    if (!ChampDonne(ACorresp, FId) && !ChampDonne(ACorresp, FNom)) return false;
    bool refuse = false;
    // Resolved before the group, so that a refused component stops the line before a new group is
    // made for it.
    const uint32_t composante = Composante(ACorresp, refuse);
    if (refuse) return false;
    bool cree = false;
    const uint32_t groupe = Groupe(ACorresp, cree);
    if (!groupe || !base.XiRessource()->ArticleExiste(groupe)) return false;
    if (cree) AjouterCreationEntite(QStringLiteral("Groupe"), true);
    bool change = false;
    if (!Transferer(ACorresp, groupe, change)) return false;
    // Filling the columns of a group just created is part of its creation and is not counted again
    // as a modification.
    if (!cree && change) AjouterModificationEntite(QStringLiteral("Groupe"), true);
    if (composante) {
      bool ajoute = false;
      if (!AjouterComposanteAuGroupe(base, groupe, composante, ajoute)) {
        if (!ajoute) return false;
        AjouterCreationEntite(QStringLiteral("Composante"), true);
      }
    }
    return true;
  } catch (const Exception&) {
    // An exception raised while the line is handled becomes a plain refusal of that line.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Works on a copy of the record: the UID goes through its own service call first, the other
// columns are then gathered and written together. AChange tells whether something was written,
// even if only the UID.
bool TImportGroupe::Transferer(const TCorrespondanceImport& ACorresp, uint32_t AGroupe, bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  TXiRessource& ressources = *base.XiRessource();
  AChange = false;
  TypeRessource r = ressources.Lire(AGroupe);
  if (ChangementsReservesPermis()) {
    // NEW_ID wins over ID_EXT when both apply. ID_EXT is used only to give a first UID to a group
    // that has none; it never replaces an existing one.
    const bool nouvelId = FNewId && ChampDonne(ACorresp, FNewId) && Trim(FNewId->Val()) != r.Identifiant;
    const bool premierId = ChampDonne(ACorresp, FId) && r.Identifiant.isEmpty();
    if (nouvelId || premierId) {
      const QString uid = nouvelId ? Trim(FNewId->Val()) : Trim(FId->Val());
      const uint32_t porteur = ChercherGroupeParIdentifiant(base, uid);
      // A UID already borne by another group is not written; it is counted under "ErrUid" and the
      // line's other columns are still processed.
      if (porteur && porteur != AGroupe) {
        AjouterModificationEntite(QStringLiteral("ErrUid"), false);
      } else {
        if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierIdentifiant(AGroupe, uid); })) return false;
        JournaliserChangementReserve(QStringLiteral("Groupe"), AGroupe, QStringLiteral("UID"));
        // Read again because Modifier below is given the whole record, and the old copy still
        // holds the former UID.
        r = ressources.Lire(AGroupe);
        AChange = true;
      }
    }
  }
  // Set as soon as one column differs, so four changed columns cost one write and an identical
  // line costs none. Texts are compared trimmed: " A1 " against "A1" is no change.
  bool ecrire = false;
  if (ChampDonne(ACorresp, FCode) && Trim(FCode->Val()) != r.Code) {
    r.Code = Trim(FCode->Val());
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FNom) && Trim(FNom->Val()) != r.Nom) {
    r.Nom = Trim(FNom->Val());
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FCouleur) && FCouleur->Val() != r.Couleur) {
    r.Couleur = FCouleur->Val();
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FEffectif) && FEffectif->Val() != r.EffectifSaisi) {
    r.EffectifSaisi = FEffectif->Val();
    ecrire = true;
  }
  if (ecrire) {
    if (!AppelProtege([&] { ProxyServiceRessource(base)->Modifier(AGroupe, r); })) return false;
    // Reached only after the write succeeded; a refused one has already returned false.
    AChange = true;
  }
  return true;
}

}  // namespace ks
