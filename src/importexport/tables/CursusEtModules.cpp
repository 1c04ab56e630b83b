/*
 * Plans the curriculum tree as a flat list of export lines, and turns such lines back into
 * curricula, modules, contributions and volumes. The export builds the whole plan before the run,
 * then fills its fields one planned line at a time, comparing each line with the one before to
 * number it. The import treats a line on its own except for one piece of state, the current label,
 * so label lines must come before the optional subjects that use them. Both directions take their
 * course-type columns from the same list and the same key function, which keeps an exported volume
 * column readable by the import.
 */
#include "importexport/tables/CursusEtModules.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ChampsImportMatieres.h"
#include "importexport/tables/ReferencesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Duree.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// Headings of the view, then the nature texts. The export writes the optional nature without a
// space, and the import accepts that spelling and the spaced one. The label text is shared by both
// directions: changing it changes what is written and what is recognised as a label line.
KS_CHAINE_RESSOURCE(CursusEtModules, LibNUMERO, "N° d'enregistrement")
KS_CHAINE_RESSOURCE(CursusEtModules, LibCURCODE, "Cursus - Code")
KS_CHAINE_RESSOURCE(CursusEtModules, LibCURNOM, "Cursus - Nom")
KS_CHAINE_RESSOURCE(CursusEtModules, LibCURFAM, "Cursus - Famille")
KS_CHAINE_RESSOURCE(CursusEtModules, LibMODCODE, "Module - Code")
KS_CHAINE_RESSOURCE(CursusEtModules, LibMODNOM, "Module - Nom")
KS_CHAINE_RESSOURCE(CursusEtModules, LibMODFAM, "Module - Famille")
KS_CHAINE_RESSOURCE(CursusEtModules, LibMATIERE, "Matière")
KS_CHAINE_RESSOURCE(CursusEtModules, LibNATURE, "Nature")
KS_CHAINE_RESSOURCE(CursusEtModules, NatureLibelle, "Obligatoire à choix")
KS_CHAINE_RESSOURCE(CursusEtModules, NatureObligatoire, "Obligatoire")
KS_CHAINE_RESSOURCE(CursusEtModules, NatureAuChoix, "AuChoix")
KS_CHAINE_RESSOURCE(CursusEtModules, NatureAuChoixEspace, "Au choix")

namespace {

// One fixed row of the view. The label is held as a pointer to its resource, so its text is
// fetched each time a view is built and not once at start-up.
struct TLigneVueCursus {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The order here is the order of the rows in the view. MATIERE is a placeholder: its row gives way
// to the subject's sub-columns at the end of VueChampsCursusEtModules, so its reference name must
// stay equal to the root replaced there.
const TLigneVueCursus cVueCursus[] = {
    {"NUMERO", &CursusEtModules_RS_LibNUMERO, 10},   {"CURCODE", &CursusEtModules_RS_LibCURCODE, 20},
    {"CURNOM", &CursusEtModules_RS_LibCURNOM, 50},   {"CURFAM", &CursusEtModules_RS_LibCURFAM, 255},
    {"MODCODE", &CursusEtModules_RS_LibMODCODE, 20}, {"MODNOM", &CursusEtModules_RS_LibMODNOM, 50},
    {"MODFAM", &CursusEtModules_RS_LibMODFAM, 255},  {"MATIERE", &CursusEtModules_RS_LibMATIERE, 0},
    {"NATURE", &CursusEtModules_RS_LibNATURE, 30},
};


// The course types offered as columns: every one but the default, by name.
TCardinalDynArray TypesEnColonnes(TBaseXiKS& ABase) { return ABase.XiTypologieCours()->IdentsHorsDefaut(); }

// The nature of a subject, an empty text read as no value.
class TChampImportNatureApport : public TChampImportEnumere {
 public:
  using TChampImportEnumere::TChampImportEnumere;
  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override {
    // The test is on the trimmed text, so a cell of spaces counts as empty too. The default is
    // assigned explicitly, otherwise the field would keep the value read from an earlier line.
    if (Trim(AVal.toString()).isEmpty()) {
      FVal = FValDefaut;
      return;
    }
    TChampImportEnumere::SetFrom(AVal, AFormat, AAutoCorrection);
  }
};

// Whether the two texts are equal, letters A to Z compared without case.
bool EgalSansCasseAscii(const QString& A, const QString& B) {
  // Equal lengths are required before the loop, which indexes both texts with the same position.
  if (A.size() != B.size()) return false;
  for (qsizetype i = 0; i < A.size(); ++i) {
    QChar a = A[i], b = B[i];
    // Lower-case a to z is moved up by 32, so 'o' (111) becomes 'O' (79). Other characters must
    // match exactly: "OBLIGATOIRE à CHOIX" equals the label nature, but a capital À in it would
    // not.
    if (a >= u'a' && a <= u'z') a = QChar(a.unicode() - 32);
    if (b >= u'a' && b <= u'z') b = QChar(b.unicode() - 32);
    if (a != b) return false;
  }
  return true;
}

}  // namespace

QString CleColonneType(const QString& ANomType) {
  // The tilde separates the levels of a field path, as in ROOT~CURSUS~CURNOM, so it cannot stay
  // inside a key: "TD~X" gives "TYPE_TDX". The removal works on a copy, the caller's name being
  // const.
  return QStringLiteral("TYPE_") + QString(ANomType).remove(u'~');
}

// Fixed rows come first, then one row per course type, and the MATIERE row is expanded last, with
// the import's or the export's sub-columns.
std::vector<TypeViewImportExportChamp> VueChampsCursusEtModules(TBaseXiKS* ABase, bool APourImport) {
  std::vector<TypeViewImportExportChamp> vue;
  for (const TLigneVueCursus& ligne : cVueCursus)
    vue.push_back({QString::fromLatin1(ligne.NomRef), (*ligne.Libelle)(), ligne.Largeur});
  if (ABase)
    for (const uint32_t type : TypesEnColonnes(*ABase)) {
      // The heading shows the type's name untouched, tilde included; the key loses it.
      const QString nom = ABase->XiTypologieCours()->Lire(type).Nom;
      vue.push_back({CleColonneType(nom), nom, 8});
    }
  return APourImport
             ? TChampImportMatieresKS::RemplacerRacineListeViewChamps(QStringLiteral("MATIERE"), QStringLiteral("_MAT"), vue)
             : TChampExportMatieres::RemplacerRacineListeViewChamps(QStringLiteral("MATIERE"), QStringLiteral("_MAT"), vue);
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportCursusEtModules)

void TExportCursusEtModules::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  // No reference name is proposed for a displayed column, and whatever the caller's list held is
  // dropped.
  ANomsRef.clear();
}

void TExportCursusEtModules::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // Declarer takes the field over and gives back a plain pointer, which the members keep in order
  // to set values later; they own nothing.
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  FCurCode = chaine("CURCODE", "CUR_CODE");
  FCurNom = chaine("CURNOM", "CUR_NOM");
  FCurFam = Declarer(std::make_unique<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Cursus,
                                                              QStringLiteral("CUR_FAM"), QStringLiteral("CURFAM")));
  FModCode = chaine("MODCODE", "MOD_CODE");
  FModNom = chaine("MODNOM", "MOD_NOM");
  FModFam = Declarer(std::make_unique<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Modules,
                                                              QStringLiteral("MOD_FAM"), QStringLiteral("MODFAM")));
  FNature = chaine("NATURE", "NATURE");
  FMatiere = Declarer(std::make_unique<TChampExportMatieres>(QStringLiteral("MATIERE")));
  // Emptied first, so that declaring again leaves no entry pointing at a field of an earlier
  // declaration.
  FTypes.clear();
  for (const uint32_t type : TypesEnColonnes(base)) {
    const QString nom = base.XiTypologieCours()->Lire(type).Nom;
    // The type's number is kept beside its field because a stored volume names its type by number,
    // while the column is known by name.
    FTypes.push_back({type, Declarer(std::make_unique<TChampExportDureeKS>(base, false, nom, CleColonneType(nom)))});
  }
}

// Plans the contributions of the module when there is one, else those of the curriculum; with a
// module, ACursus is merely recorded in the lines. Returns whether a contribution line was added,
// which callers use to tell whether the element still needs a line of its own.
bool TExportCursusEtModules::PlanifierApports(uint32_t ACursus, uint32_t AModule) {
  TXiMatiereCursus& apports = *GetFXiBase().XiMatiereCursus();
  const TypeGenreApport genre = AModule ? TypeGenreApport::ApportModule : TypeGenreApport::ApportCursus;
  bool libelleEcrit = false;
  bool lignes = false;
  for (const uint32_t apport : apports.IdentsParElementEtGenreApport(AModule ? AModule : ACursus, genre)) {
    const TypeMatiereCursus m = apports.Lire(apport);
    // A label line carries a label and a zero contribution, which is how ProchainTupleExport
    // recognises it. For contributions Maths (no label), Physique and Chimie (same label), the
    // plan is Maths, label, Physique, Chimie.
    if (m.NumeroLibelle && !libelleEcrit) {
      FListeTriplet.push_back({ACursus, AModule, m.NumeroLibelle, 0});
      libelleEcrit = true;
    }
    FListeTriplet.push_back({ACursus, AModule, m.NumeroLibelle, apport});
    lignes = true;
  }
  return lignes;
}

void TExportCursusEtModules::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  TBaseXiKS& base = GetFXiBase();
  // One before the first line, since ProchainTupleExport advances before it reads.
  FCptData = -1;
  FListeTriplet.clear();
  FListeModuleDejaTraite.clear();
  TXiModule& modules = *base.XiModule();
  // The relation gives a curriculum's modules in its own order; sorting them by index 0 puts them
  // in the order the loop over the remaining modules uses.
  const auto dansLOrdre = [&](TCardinalDynArray ANumeros) {
    return modules.Index(0)->TrierNumeros(ANumeros, true);
  };
  for (const uint32_t cursus : base.XiCursus()->Index(0)->TousLesNumeros()) {
    const std::size_t avant = FListeTriplet.size();
    // A module is marked as done when it yields contribution lines. One that is linked but brings
    // nothing stays unmarked and gets its line from the loop over modules below. A module shared
    // by two curricula is planned under both and may be marked twice, which does not affect the
    // search.
    for (const uint32_t module : dansLOrdre(base.XiRelationCursusModule()->NumerosModulesDuCursus(cursus)))
      if (PlanifierApports(cursus, module)) FListeModuleDejaTraite.push_back(module);
    PlanifierApports(cursus, 0);
    // An unchanged size means that neither the modules nor the curriculum itself added a line.
    if (FListeTriplet.size() == avant) FListeTriplet.push_back({cursus, 0, 0, 0});
  }
  for (const uint32_t module : modules.Index(0)->TousLesNumeros()) {
    if (std::find(FListeModuleDejaTraite.begin(), FListeModuleDejaTraite.end(), module) != FListeModuleDejaTraite.end())
      continue;
    if (!PlanifierApports(0, module)) FListeTriplet.push_back({0, module, 0, 0});
  }
  // The first line is numbered from these values directly, as it has no previous line to be
  // compared with.
  FCptCursus = FCptModule = FCptApport = 1;
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeTriplet.size()));
    FProgression->SetValeur(0);
  }
}

void TExportCursusEtModules::FinaliserExport() {
  FListeTriplet.clear();
  TExportKS::FinaliserExport();
}

bool TExportCursusEtModules::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport&) {
  // Moves to the next planned line, and returns false once the plan is used up, or at once when it
  // is empty.
  ++FCptData;
  const int32_t nombre = int32_t(FListeTriplet.size());
  if (FCptData >= nombre) return false;
  const TCursusModuleApport& ligne = FListeTriplet[std::size_t(FCptData)];
  if (FCptData > 0) {
    const TCursusModuleApport& precedente = FListeTriplet[std::size_t(FCptData - 1)];
    // A new curriculum restarts both lower counters and a new module the last one: after 1.2.4
    // comes 2.1.1 if the curriculum changes, 1.3.1 if only the module does. Lines without a
    // curriculum share number 0, so successive lone modules run 4.1.1, 4.2.1 and so on under one
    // first number.
    if (ligne.NumCursus != precedente.NumCursus) {
      ++FCptCursus;
      FCptModule = FCptApport = 1;
    } else if (ligne.NumModule != precedente.NumModule) {
      ++FCptModule;
      FCptApport = 1;
    } else {
      ++FCptApport;
    }
  }
  TBaseXiKS& base = GetFXiBase();
  FNumero->SetVal(Format(QStringLiteral("%d.%d.%d"), FCptCursus, FCptModule, FCptApport));
  // The plan holds numbers, not records, so existence is checked again here; a record that is
  // absent gives an empty one and therefore blank cells.
  const bool cursus = ligne.NumCursus && base.XiCursus()->ArticleExiste(ligne.NumCursus);
  const bool module = ligne.NumModule && base.XiModule()->ArticleExiste(ligne.NumModule);
  const TypeCursus c = cursus ? base.XiCursus()->Lire(ligne.NumCursus) : TypeCursus{};
  const TypeModule m = module ? base.XiModule()->Lire(ligne.NumModule) : TypeModule{};
  FCurNom->SetVal(c.Libelle);
  FCurCode->SetVal(c.Code);
  FModNom->SetVal(m.Libelle);
  FModCode->SetVal(m.Code);
  // The fields live through the whole run, so nature, volumes and subject are reset here before
  // the line sets its own. This is also why a label line shows volumes of 0h00.
  FNature->SetVal(QString());
  for (const TColonneType& colonne : FTypes) colonne.Champ->SetVal(TypeDuree(0));
  FMatiere->Effacer();
  TXiMatiereCursus& apports = *base.XiMatiereCursus();
  if (ligne.NumMatiere == 0 && ligne.NumLibelle) {
    TXiLibelleMatiereCursus& libelles = *base.XiLibelleMatiereCursus();
    FNature->SetVal(CursusEtModules_RS_NatureLibelle());
    FMatiere->SetLibelleSeul(libelles.ArticleExiste(ligne.NumLibelle) ? libelles.Lire(ligne.NumLibelle).Libelle
                                                                      : QString());
  } else if (ligne.NumMatiere && apports.ArticleExiste(ligne.NumMatiere)) {
    const TypeMatiereCursus apport = apports.Lire(ligne.NumMatiere);
    FNature->SetVal(apport.Nature == TypeNatureApport::NA_AuChoix ? CursusEtModules_RS_NatureAuChoix()
                                                                  : CursusEtModules_RS_NatureObligatoire());
    // A planned line holds the contribution's number; the subject written is the one that
    // contribution refers to.
    FMatiere->SetUneValeur(base, apport.NumeroMatiere);
    TXiApportCursus& volumes = *base.XiApportCursus();
    TXiTypologieCours& types = *base.XiTypologieCours();
    for (const uint32_t volume : volumes.IdentsParMatiereCursus(ligne.NumMatiere)) {
      const TypeApportCursus v = volumes.Lire(volume);
      if (types.ArticleExiste(v.NumeroType) && types.Lire(v.NumeroType).Nom == TXiTypologieCours::NomAucun()) continue;
      // A volume whose type has no column matches no entry and is left out. The factor 1440.0 must
      // stay the same as in Transferer, so that 120 goes out as 2h00 and comes back as 120.
      for (const TColonneType& colonne : FTypes)
        if (colonne.NumeroType == v.NumeroType) colonne.Champ->SetVal(DureeDepuisUnites(1440.0, v.QuotiteMatiere));
    }
  }
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  // Number 0 is passed when the record is absent, in line with the blank code and name.
  FCurFam->SetValeur(format, cursus ? ligne.NumCursus : 0, -1);
  FModFam->SetValeur(format, module ? ligne.NumModule : 0, -1);
  return true;
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportCursusEtModules)

void TImportCursusEtModules::DeclarerChamps() {
  const bool admin = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // These nested fields make the paths a correspondence uses, such as ROOT~MODULE~MODNOM; renaming
  // a level changes the path of what lies below it.
  auto racine = std::make_unique<TChampImportExport>(QStringLiteral("ROOT"), true, TSousChampsImportExport{});
  auto cursus = std::make_unique<TChampImportExport>(QStringLiteral("CURSUS"), false, TSousChampsImportExport{});
  // AddSousChamp returns the base type. The cast holds because the object created in the same
  // statement has exactly that type, and the two must be changed together.
  FCursusCode = static_cast<TChampImportString*>(
      cursus->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("CURCODE"), false, 20)));
  FCursusNom = static_cast<TChampImportString*>(
      cursus->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("CURNOM"), true, 50)));
  FCursusFam = static_cast<TChampImportFamillesKS*>(cursus->AddSousChamp(
      std::make_unique<TChampImportFamillesKS>(base, QStringLiteral("CURFAM"), false, TypeGenreFamilles::GF_Cursus)));
  auto module = std::make_unique<TChampImportExport>(QStringLiteral("MODULE"), false, TSousChampsImportExport{});
  FModuleCode = static_cast<TChampImportString*>(
      module->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("MODCODE"), false, 20)));
  FModuleNom = static_cast<TChampImportString*>(
      module->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("MODNOM"), true, 50)));
  FModuleFam = static_cast<TChampImportFamillesKS*>(module->AddSousChamp(
      std::make_unique<TChampImportFamillesKS>(base, QStringLiteral("MODFAM"), false, TypeGenreFamilles::GF_Modules)));
  // Moving the branches hands over ownership without moving the fields themselves, so the pointers
  // taken above remain valid.
  racine->AddSousChamp(std::move(cursus));
  racine->AddSousChamp(std::move(module));
  Declarer(std::move(racine));
  FMatiere = Declarer(std::make_unique<TChampImportMatieresKS>(base, false, admin, TypeChampsMatiereOptions{TypeChampsMatiereOption::Code},
                                                               QStringLiteral("_MAT"), QStringLiteral("MATIERE")));
  // The callback captures this import, so the field must not outlive it.
  FMatiere->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
    JournaliserChangementReserve(QStringLiteral("Matiere"), ANumero, AColonne);
  });
  auto nature = std::make_unique<TChampImportNatureApport>(QStringLiteral("NATURE"), false);
  TListeValeursImport valeurs;
  // The label text shares value 0 with the compulsory nature. The value alone cannot tell a label
  // line, which is why Transferer compares the text.
  valeurs.Ajouter(CursusEtModules_RS_NatureLibelle(), 0);
  valeurs.Ajouter(CursusEtModules_RS_NatureObligatoire(), 0);
  valeurs.Ajouter(CursusEtModules_RS_NatureAuChoix(), 1);
  valeurs.Ajouter(CursusEtModules_RS_NatureAuChoixEspace(), 1);
  nature->SetListeValeurs(valeurs);
  FNature = Declarer(std::move(nature));
  FDuree.clear();
  for (const uint32_t type : TypesEnColonnes(base)) {
    auto duree = std::make_unique<TChampImportDureeKS>(base, false, CleColonneType(base.XiTypologieCours()->Lire(type).Nom));
    // An empty cell is no value: the volume stays.
    duree->SetValDefaut(TypeDuree(INFINITY));
    FDuree.push_back({type, Declarer(std::move(duree))});
  }
}

void TImportCursusEtModules::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  // Forgets the label of a previous run, so that an optional subject read before a label line is
  // given no label.
  FNumLib = 0;
  // Asked again at the start of the run, because the permission was first read when the fields
  // were declared.
  FMatiere->SetModeAdmin(ChangementsReservesPermis());
  FCursusFam->InitialiserImport(ACorresp);
  FModuleFam->InitialiserImport(ACorresp);
}

bool TImportCursusEtModules::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  if (FEnSimulation) return true;
  // Both kinds of exception end as a refused line, the same result as when a step of Transferer
  // gives no number.
  try {
    return Transferer(ACorresp);
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Applies one line and returns false as soon as a needed element cannot be found or created.
// Subject, module and curriculum are settled first because the label, the contribution and the
// link need their numbers. A line naming only a subject finds or creates it and is accepted.
bool TImportCursusEtModules::Transferer(TCorrespondanceImport& ACorresp) {
  TBaseXiKS& base = GetFXiBase();
  bool cree = false;
  const bool natureDonnee = ChampDonne(ACorresp, FNature);
  const bool matiereDonnee = ChampDonne(ACorresp, FMatiere);
  const bool moduleDonne = ChampDonne(ACorresp, FModuleNom);
  // A label line names its label where a subject stands: no subject is made of it.
  const bool ligneLibelle = natureDonnee && EgalSansCasseAscii(FNature->Val(), CursusEtModules_RS_NatureLibelle()) &&
                            (moduleDonne || matiereDonnee);
  // 1. the subject
  uint32_t matiere = 0;
  if (matiereDonnee && !ligneLibelle) {
    matiere = FMatiere->ImporterUneMatiere(ACorresp, 0, cree);
    if (!matiere) return false;
    // The flag serves each search in turn, so it has to be read before the next call.
    if (cree) AjouterCreationEntite(QStringLiteral("Matiere"), false);
  }
  // 2. the module, then the curriculum
  uint32_t module = 0;
  if (moduleDonne) {
    module = ChercherOuCreerModule(base, FModuleNom->Val(), ChampDonne(ACorresp, FModuleCode) ? FModuleCode->Val() : QString(),
                                   cree);
    if (!module) return false;
    if (cree) AjouterCreationEntite(QStringLiteral("Module"), true);
    // Families are attached to a module that was found as well as to a new one.
    if (ChampDonne(ACorresp, FModuleFam)) FModuleFam->CreerEtAssocierFamilles(module);
  }
  uint32_t cursus = 0;
  if (ChampDonne(ACorresp, FCursusNom)) {
    cursus = ChercherOuCreerCursus(base, FCursusNom->Val(), ChampDonne(ACorresp, FCursusCode) ? FCursusCode->Val() : QString(),
                                   cree);
    if (!cursus) return false;
    if (cree) AjouterCreationEntite(QStringLiteral("Cursus"), true);
    if (ChampDonne(ACorresp, FCursusFam)) FCursusFam->CreerEtAssocierFamilles(cursus);
  }
  // Returns true when either side is missing, since such a line has nothing to link; otherwise the
  // result tells whether a link exists.
  const auto lier = [&] {
    if (!cursus || !module) return true;
    bool lienCree = false;
    return ChercherOuCreerRelationCursusModule(base, cursus, module, lienCree) != 0;
  };
  // 3. a label line: the label the following optional subjects take
  if (ligneLibelle) {
    // The subject column wins over the module's name. A line with "Obligatoire à choix" and
    // "Option" sets the label "Option", which stays current until another label line or the next
    // run.
    const QString texte = matiereDonnee ? FMatiere->LibelleMatiere(0) : FModuleNom->Val();
    uint32_t numero = 0;
    FNumLib = ChercherOuCreerLibelleMatiereCursus(base, texte, module ? module : cursus, cree, numero);
    return lier();
  }
  // 4. the contribution and its volumes
  if ((cursus || module) && matiere) {
    // The label is passed for an optional subject alone. A "Obligatoire" line after a label line
    // passes 0 and leaves the current label in place for later lines.
    const bool auChoix = natureDonnee && FNature->ValeurObjet().toInt() == 1;
    const uint32_t apport =
        ChercherOuCreerMatiereCursus(base, matiere, module ? module : cursus,
                                     module ? TypeGenreApport::ApportModule : TypeGenreApport::ApportCursus,
                                     auChoix ? FNumLib : 0);
    if (!apport) return false;
    TXiTypologieCours& types = *base.XiTypologieCours();
    for (const DureeParTypologie& d : FDuree) {
      // Absent values are skipped before the type is checked: a given "0h" reaches the service, an
      // empty cell does not.
      if (!ChampDonne(ACorresp, d.Duree) || !types.ArticleExiste(d.NumeroTypologie)) continue;
      // No number back is a volume of 0 (none kept); a refusal raises.
      ModifierQuotiteMatiereCursus(base, apport, d.NumeroTypologie, DureeEnUnites(d.Duree->Val(), 1440.0));
    }
  }
  // 5. the link of the curriculum and the module
  return lier();
}

void TImportCursusEtModules::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  // New families are reported once for the run, curricula and modules together: 2 from one field
  // and 1 from the other make a single entry of 3, and a total of 0 makes none.
  const int32_t familles = FCursusFam->NbCreationFamille() + FModuleFam->NbCreationFamille();
  const int32_t sousFamilles = FCursusFam->NbCreationSousFamille() + FModuleFam->NbCreationSousFamille();
  if (familles > 0) AjouterCreationEntite(QStringLiteral("Famille"), false, familles);
  if (sousFamilles > 0) AjouterCreationEntite(QStringLiteral("SousFamille"), false, sousFamilles);
}

}  // namespace ks
