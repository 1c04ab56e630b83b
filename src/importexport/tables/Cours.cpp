/*
 * Exports courses as rows and imports rows as new courses, both directions drawing on one table of
 * column names. On export, InitialiserExport fixes the list of courses and resets the counters, so
 * it must run before the first ProchainTupleExport, which then yields one row per call until it
 * returns false. The weeks of the current row travel through FDomaineTraitementExport, which
 * RemplirCours and RemplirRessources read. On import, ValiderTuple resolves the weeks, then the
 * subject, then the teachers, promotions and rooms gathered in FListeRessourcesDomaine, creates
 * the course from them and hands its number to Attributs.
 */
#include "importexport/tables/Cours.h"

#include <algorithm>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ChampsImportMatieres.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/tables/RessourcesImport.h"
#include "importexport/tables/Salles.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisu.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "placement/cours/TextesPonderation.h"
#include "placement/pose/RoutinesCours.h"

namespace ks {

// Each string is reached further down as Cours_RS_ followed by its second argument.
// SautDeLigneMemo is not a label but the mark that replaces line breaks in an exported memo, and
// PeriodeInexistante needs exactly one string argument for its %s.
KS_CHAINE_RESSOURCE(Cours, LibNUMERO, "N° cours")
KS_CHAINE_RESSOURCE(Cours, LibDUREE, "Durée")
KS_CHAINE_RESSOURCE(Cours, LibCUMUL, "Durée cumul.")
KS_CHAINE_RESSOURCE(Cours, LibDTDEBUT, "Date début")
KS_CHAINE_RESSOURCE(Cours, LibDTFIN, "Date fin")
KS_CHAINE_RESSOURCE(Cours, LibCAL_DOMAINE, "Période - Semaines")
KS_CHAINE_RESSOURCE(Cours, LibCAL_PERIODE, "Période - Calendrier")
KS_CHAINE_RESSOURCE(Cours, LibNBSEANCES, "Nombre de séances")
KS_CHAINE_RESSOURCE(Cours, LibJOUR, "Jour")
KS_CHAINE_RESSOURCE(Cours, LibHRDEBUT, "Heure début")
KS_CHAINE_RESSOURCE(Cours, LibHRFIN, "Heure fin")
KS_CHAINE_RESSOURCE(Cours, LibTYPOLOGIE, "Type")
KS_CHAINE_RESSOURCE(Cours, LibTYPOCouleur, "Couleur typologie")
KS_CHAINE_RESSOURCE(Cours, LibMatiere, "Matière")
KS_CHAINE_RESSOURCE(Cours, LibProfs, "Enseignant")
KS_CHAINE_RESSOURCE(Cours, LibCode, "Code")
KS_CHAINE_RESSOURCE(Cours, LibNom, "Nom")
KS_CHAINE_RESSOURCE(Cours, LibPrenom, "Prénom")
KS_CHAINE_RESSOURCE(Cours, LibPROF_PERSO, "Enseignants - Personnalisé")
KS_CHAINE_RESSOURCE(Cours, LibCAS, "Identifiant CAS")
KS_CHAINE_RESSOURCE(Cours, LibUID, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Cours, LibEleves, "Etudiant")
KS_CHAINE_RESSOURCE(Cours, LibELEV_ID, "Etudiants - UID-Identifiant")
KS_CHAINE_RESSOURCE(Cours, LibELEV_PERSO, "Etudiants - Nom et Prénom")
KS_CHAINE_RESSOURCE(Cours, LibPromos, "Promotion")
KS_CHAINE_RESSOURCE(Cours, LibCouleur, "Couleur")
KS_CHAINE_RESSOURCE(Cours, LibDIP_PERSO, "Promotions - Code & Nom")
KS_CHAINE_RESSOURCE(Cours, LibSalles, "Salle")
KS_CHAINE_RESSOURCE(Cours, LibPONDAvant, "Pondération avant apport")
KS_CHAINE_RESSOURCE(Cours, LibPONDApres, "Pondération après apport")
KS_CHAINE_RESSOURCE(Cours, LibPONDT2, "Pondération T2")
KS_CHAINE_RESSOURCE(Cours, LibFamille, "Famille")
KS_CHAINE_RESSOURCE(Cours, LibPROPRIO, "Propriétaire")
KS_CHAINE_RESSOURCE(Cours, LibMEMO, "Mémo")
KS_CHAINE_RESSOURCE(Cours, LibEFFSAISI, "Effectif saisi")
KS_CHAINE_RESSOURCE(Cours, LibEFFCALC, "Effectif calculé")
KS_CHAINE_RESSOURCE(Cours, LibSITE, "Site")
KS_CHAINE_RESSOURCE(Cours, LibDATE_MODIF, "Date de dernière modification")
KS_CHAINE_RESSOURCE(Cours, LibNEW_ID, "Nouvel UID-Identifiant")
KS_CHAINE_RESSOURCE(Cours, LibAVECAPPEL, "Présence obligatoire")
KS_CHAINE_RESSOURCE(Cours, LibCURSUS, "Cursus associés")
KS_CHAINE_RESSOURCE(Cours, SautDeLigneMemo, "§")
KS_CHAINE_RESSOURCE(Cours, PeriodeInexistante, "La période \"%s\" n'existe pas")

namespace {

using C = TypeChampsRessource;
using P = TypeParametreAffichage;
using E = TypeEtatCours;

// Libelle points to the string resource instead of holding text, so the label is resolved when a
// view list is built, not when this table is initialised.
struct TLigneVueCours {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// Row order here is the order in which the columns are first pushed into the view lists. The five
// rows of width 0 (Matiere, Profs, Eleves, Promos, Salles) are roots standing for a group of
// columns, which is why their names must match the ones given to RemplacerRacineListeViewChamps.
const TLigneVueCours cVueCours[] = {
    {"NUMERO", &Cours_RS_LibNUMERO, 10},
    {"DUREE", &Cours_RS_LibDUREE, 8},
    {"CUMUL", &Cours_RS_LibCUMUL, 8},
    {"DTDEBUT", &Cours_RS_LibDTDEBUT, 10},
    {"DTFIN", &Cours_RS_LibDTFIN, 10},
    {"CAL_DOMAINE", &Cours_RS_LibCAL_DOMAINE, 120},
    {"CAL_PERIODE", &Cours_RS_LibCAL_PERIODE, 46},
    {"NBSEANCES", &Cours_RS_LibNBSEANCES, 8},
    {"JOUR", &Cours_RS_LibJOUR, 30},
    {"HRDEBUT", &Cours_RS_LibHRDEBUT, 8},
    {"HRFIN", &Cours_RS_LibHRFIN, 8},
    {"TYPOLOGIE", &Cours_RS_LibTYPOLOGIE, 30},
    {"TYPOCouleur", &Cours_RS_LibTYPOCouleur, 8},
    {"Matiere", &Cours_RS_LibMatiere, 0},
    {"Profs", &Cours_RS_LibProfs, 0},
    {"PROF_CODE", &Cours_RS_LibCode, 255},
    {"PROF_NOM", &Cours_RS_LibNom, 255},
    {"PROF_PRENOM", &Cours_RS_LibPrenom, 255},
    {"PROF_PERSO", &Cours_RS_LibPROF_PERSO, 255},
    {"PROF_CAS", &Cours_RS_LibCAS, 255},
    {"PROF_ID", &Cours_RS_LibUID, 255},
    {"Eleves", &Cours_RS_LibEleves, 0},
    {"ELEV_ID", &Cours_RS_LibELEV_ID, 255},
    {"ELEV_PERSO", &Cours_RS_LibELEV_PERSO, 255},
    {"Promos", &Cours_RS_LibPromos, 0},
    {"DIP_CODE", &Cours_RS_LibCode, 255},
    {"DIP_NOM", &Cours_RS_LibNom, 255},
    {"DIP_COULEUR", &Cours_RS_LibCouleur, 8},
    {"DIP_ID", &Cours_RS_LibUID, 255},
    {"DIP_PERSO", &Cours_RS_LibDIP_PERSO, 255},
    {"Salles", &Cours_RS_LibSalles, 0},
    {"SAL_CODE", &Cours_RS_LibCode, 255},
    {"SAL_NOM", &Cours_RS_LibNom, 255},
    {"SAL_ID", &Cours_RS_LibUID, 255},
    {"PONDAvant", &Cours_RS_LibPONDAvant, 8},
    {"PONDApres", &Cours_RS_LibPONDApres, 8},
    {"PONDT2", &Cours_RS_LibPONDT2, 8},
    {"Famille", &Cours_RS_LibFamille, 255},
    {"PROPRIO", &Cours_RS_LibPROPRIO, 30},
    {"MEMO", &Cours_RS_LibMEMO, 255},
    {"EFFSAISI", &Cours_RS_LibEFFSAISI, 8},
    {"EFFCALC", &Cours_RS_LibEFFCALC, 8},
    {"SITE", &Cours_RS_LibSITE, 30},
    {"DATE_MODIF", &Cours_RS_LibDATE_MODIF, 10},
    {"ID_EXT", &Cours_RS_LibUID, 80},
    {"NEW_ID", &Cours_RS_LibNEW_ID, 80},
    {"AVECAPPEL", &Cours_RS_LibAVECAPPEL, 8},
    {"CURSUS", &Cours_RS_LibCURSUS, 255},
};

// Decides two things for the export: which set of weeks belongs to the course, in SemainesDuCours,
// and whether its place may be used to trim weeks against the export dates.
bool EstPlace(E AEtat) { return AEtat == E::Impose || AEtat == E::TjsPose || AEtat == E::Pose; }

// The explicit cast is there because week numbers are read as unsigned while AjouterSemaine is
// given a signed one.
TypeDomaine UneSemaine(uint32_t ASemaine) {
  TypeDomaine d;
  d.AjouterSemaine(int32_t(ASemaine));
  return d;
}

// Takes the first week out of ADomaine into a set of its own (empty when none).
TypeDomaine PrendrePremiereSemaine(TypeDomaine& ADomaine) {
  // The argument is consumed: with weeks 3, 5 and 9 the call returns {3} and leaves {5, 9}, so
  // repeated calls walk the weeks in ascending order. The empty case is settled first, since an
  // empty set has no first week to ask for.
  if (ADomaine.EstVide()) return {};
  const uint32_t semaine = ADomaine.PremiereSemaine();
  ADomaine.EnleverSemaine(int32_t(semaine));
  return UneSemaine(semaine);
}

}  // namespace

KS_CLASSE_DEFINIE(TExportCours)

std::vector<TypeViewImportExportChamp> TExportCours::ConstruireListeViewChamps(bool) {
  std::vector<TypeViewImportExportChamp> vue;
  // Labels are evaluated here on each call, through the pointer kept in the table.
  for (const TLigneVueCours& l : cVueCours)
    vue.push_back({QString::fromLatin1(l.NomRef), (*l.Libelle)(), l.Largeur});
  // Each call feeds its result to the next, so the five replacements accumulate in the same list.
  // A call left out would leave its width 0 root row in the view.
  vue = TChampExportMatieres::RemplacerRacineListeViewChamps(QStringLiteral("Matiere"), QStringLiteral("_MAT"), vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Profs"), QStringLiteral("_ENS"), vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Eleves"), QStringLiteral("_ELV"), vue);
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Promos"), QStringLiteral("_DIP"), vue);
  return TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Salles"), QStringLiteral("_SAL"), vue);
}

// The output list is emptied whatever the column name, so a caller never keeps names left over
// from an earlier call.
void TExportCours::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

// Builds the export fields and keeps a raw pointer to each, while Declarer receives the owning
// unique_ptr. Three of those pointers, FEleves, FPondT2 and FSite, may be null depending on the
// configuration, and RemplirCours tests them before use.
void TExportCours::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  IParametresConfiguration* configuration = base.ParametresConfiguration();
  // In these helpers the first argument is the field's reference name, as found in the view table,
  // and the second the column name. The two often differ, as with DTDEBUT and DDEBUT, so swapping
  // them compiles but breaks the match.
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  const auto entier = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportInteger>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  const auto date = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportDate>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  // The duration field's constructor takes the column before the reference name, the reverse of
  // the three helpers above. The helper hides this, so its callers keep the same argument order
  // everywhere.
  const auto duree = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportDureeKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  FDuree = duree("DUREE", "DUREE");
  FCumul = duree("CUMUL", "CUMUL");
  FDtDebut = date("DTDEBUT", "DDEBUT");
  FDtFin = date("DTFIN", "DFIN");
  FCalDomaine = chaine("CAL_DOMAINE", "PERIODE");
  FCalPeriode = chaine("CAL_PERIODE", "PERIODECAL");
  FNbSeances = entier("NBSEANCES", "NBSEM");
  FJour = chaine("JOUR", "JOUR");
  FHrDebut = chaine("HRDEBUT", "HDEBUT");
  FHrFin = chaine("HRFIN", "HFIN");
  FTypologie = chaine("TYPOLOGIE", "TYPE");
  FTypoCouleur = entier("TYPOCouleur", "TYPE_COLOR");
  FMatiere = Declarer(std::make_unique<TChampExportMatieres>(QStringLiteral("Matiere")));
  FProfs = Declarer(std::make_unique<TChampExportEnseignants>(
      QStringLiteral("Profs"),
      TypeEnsembleChampsRessource{C::tresNom, C::tresPrenom, C::tresNomParamListe, C::tresUID, C::tresCode, C::tresCAS}));
  // Students are exported only when a configuration exists and says that management is done by
  // student. Otherwise the pointer stays null and no column is declared.
  FEleves = configuration && configuration->GetGestionParEleves()
                ? Declarer(std::make_unique<TChampExportEtudiants>(
                      QStringLiteral("Eleves"), TypeEnsembleChampsRessource{C::tresNomParamListe, C::tresUID},
                      QStringLiteral("_ELV")))
                : nullptr;
  FPromos = Declarer(std::make_unique<TChampExportPromotions>(
      QStringLiteral("Promos"),
      TypeEnsembleChampsRessource{C::tresNomObjet, C::tresNomParamListe, C::tresCouleur, C::tresUID, C::tresCode}));
  FSalles = Declarer(std::make_unique<TChampExportSalles>(QStringLiteral("Salles")));
  FPondAvant = chaine("PONDAvant", "PONDAVANT");
  FPondApres = chaine("PONDApres", "PONDAPRES");
  FProprio = chaine("PROPRIO", "PROP");
  FMemo = chaine("MEMO", "MEMO");
  FEffSaisi = entier("EFFSAISI", "EFFSAISI");
  FEffCalc = entier("EFFCALC", "EFFCALCU");
  FCvDipCode = Declarer(
      std::make_unique<TChampExportRessourcesCoursKS>(base, false, QStringLiteral("CODEPROMCV"), QStringLiteral("CV_DIP_CODE")));
  FCvDipCode->SetCapValley(true);
  FCvTdOptCode = Declarer(std::make_unique<TChampExportRessourcesCoursKS>(base, false, QStringLiteral("CODETDOPCV"),
                                                                          QStringLiteral("CV_TDOPT_CODE")));
  FDateModif = date("DATE_MODIF", "DATE_MODIF");
  FAvecAppel =
      Declarer(std::make_unique<TChampExportBoolean>(QStringLiteral("AVECAPPEL"), QStringLiteral("PRES_OBLIG"), false));
  FCursus = Declarer(std::make_unique<TChampExportCursusCoursKS>(base, false, QStringLiteral("CURSUS"), QStringLiteral("CURSUS")));
  // A null pointer here means the column does not exist for this database, which RemplirCours
  // checks before writing a value.
  FPondT2 = configuration && configuration->GetCFAActive() ? chaine("PONDT2", "PONDT2") : nullptr;
  FSite = SitesUtilises(base)
              ? Declarer(std::make_unique<TChampExportSiteKS>(base, false, QStringLiteral("SITE"), QStringLiteral("SITE")))
              : nullptr;
  FFamille = Declarer(std::make_unique<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Cours,
                                                               QStringLiteral("FAMILLE"), QStringLiteral("Famille")));
}

// A placed course is described by the weeks it really occupies, an unplaced one by the weeks it
// could occupy. The export filter, the week column and the period search go through this choice,
// so they agree on what the weeks of a course are.
TypeDomaine TExportCours::SemainesDuCours(const TypeCours& ACours) {
  return EstPlace(ACours.Etat) ? ACours.DomaineCours : ACours.DomainePotentiel;
}

// Puts the row iterator back to its start. It must be called after DeclarerChamps, because it
// dereferences FProfs, FPromos and FSalles.
void TExportCours::InitialiserExport(TCibleExport& ACible) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  // FCptData starts at 0 because ProchainTupleExport increments it before reading a course. The
  // other three counters start at 1, as they number the row being written.
  FCptData = 0;
  FCptFamLigne = FCptSsLigne = FCptSeances = 1;
  FPremierPas = true;
  // The reference set is the full mask, so the intersection below removes just the courses that
  // have no week at all.
  FDomaineRef = TypeDomaine::DepuisValeur(TypeDomaine::cMasque);
  FListeCours.clear();
  TXiCours& cours = *GetFXiBase().XiCours();
  for (const uint32_t numero : cours.GetNumerosArticles()) {
    const TypeCours k = cours.Lire(numero);
    // A parent course is left out of the list; the other courses are judged on their own weeks.
    if (k.ParenteCours == TypeParenteCours::CoursPere) continue;
    if (!(SemainesDuCours(k) * FDomaineRef).EstVide()) FListeCours.push_back(numero);
  }
  // With format options of another type the cast gives null, and both the resource spreading and
  // the detail by session are then off.
  const auto* options = dynamic_cast<const TOptionsFormatExportKS*>(&ACible.GetOptionsFormat());
  FDeployer = options && options->DeployerLesRessources;
  FDetailParSeance = options && options->DetailParSeance;
  // Only these three fields switch between one value per row and a grouped value. They are also
  // the ones NombreLignesRessources reads with Val() to know how many rows a course needs.
  for (TChampExportRessources* champ : {static_cast<TChampExportRessources*>(FProfs),
                                        static_cast<TChampExportRessources*>(FPromos),
                                        static_cast<TChampExportRessources*>(FSalles)})
    champ->SetUneValeurparLigne(FDeployer);
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeCours.size()));
    FProgression->SetValeur(0);
  }
}

// Returns how many rows the current course needs when its resources are spread out: the longest of
// the exported lists. With 2 teachers, 3 promotions and 1 room the answer is 3. Fields absent from
// the correspondence do not count, and 0 means that the course keeps a single row. The figures
// come from the last RemplirRessources, so they hold for the current course and weeks only.
int32_t TExportCours::NombreLignesRessources(TCorrespondanceExport& ACorresp) const {
  int32_t nombre = 0;
  for (TChampExportRessources* champ : {static_cast<TChampExportRessources*>(FProfs),
                                        static_cast<TChampExportRessources*>(FPromos),
                                        static_cast<TChampExportRessources*>(FSalles)})
    if (ACorresp.ConcerneChamp(champ)) nombre = std::max(nombre, champ->Val());
  for (TChampExportRessourcesCoursKS* champ : {FCvDipCode, FCvTdOptCode})
    if (ACorresp.ConcerneChamp(champ)) nombre = std::max(nombre, champ->NombreDeValeurs());
  return nombre;
}

// Works like an odometer whose fastest wheel is the resource row, then the session, then the
// family, then the course. A slower wheel moves only when the faster ones have just gone back to
// 1. For a course of 2 sessions and 3 resource rows without families, that gives 3 rows for the
// first session, 3 for the second, then the next course.
bool TExportCours::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  const bool parLigne = format.OptionListe() == TypeFormatExportListe::tfelUneParLigne && ACorresp.ConcerneChamp(FFamille);
  const int32_t nombre = int32_t(FListeCours.size());
  bool sousLigne = false, seance = false, famille = false;
  // On the first call there is no previous row to continue, so no counter moves and the code below
  // goes straight to loading the first course.
  if (!FPremierPas) {
    if (FDeployer) {
      ++FCptSsLigne;
      // The first resource row was written together with the course or session, so the counter is
      // already at 1. With 3 rows needed, values 2 and 3 are continuation rows and 4 resets the
      // counter to 1, letting the next level move.
      if (FCptSsLigne <= NombreLignesRessources(ACorresp))
        sousLigne = true;
      else
        FCptSsLigne = 1;
    }
    if (!sousLigne && FDetailParSeance) {
      ++FCptSeances;
      // FNbSemainesDuCours was taken when the course was loaded, because FDomaineExportCours
      // shrinks by one week per session and could no longer give the total.
      if (FCptSeances > FNbSemainesDuCours) {
        FCptSeances = 1;
      } else {
        // Takes the next week off the remaining ones, which makes it the single week that
        // RemplirCours will describe.
        FDomaineTraitementExport = PrendrePremiereSemaine(FDomaineExportCours);
        seance = true;
      }
    }
    if (!sousLigne && !seance && parLigne) {
      ++FCptFamLigne;
      if (FCptFamLigne > FFamille->GetNombreLignes())
        FCptFamLigne = 1;
      else
        famille = true;
    }
  }
  TBaseXiKS& base = GetFXiBase();
  // Moves to the next course only when no inner level had anything left. A family row stays on the
  // same course and must not reload it.
  if ((FPremierPas || (!sousLigne && !seance)) && !famille) {
    ++FCptData;
    if (FCptData <= nombre) {
      const TypeCours k = base.XiCours()->Lire(FListeCours[std::size_t(FCptData - 1)]);
      // A fresh copy of the weeks is kept for each course, because the trimming and the sessions
      // remove weeks from it.
      FDomaineExportCours = SemainesDuCours(k) * FDomaineRef;
      const auto* options = dynamic_cast<const TOptionsFormatExportKS*>(&format);
      ITempsGrille* temps = base.ParametresTemps();
      const int32_t placesJour = temps ? temps->GetPlacesParJour() : 0;
      // Trimming against the export dates needs a real weekday, hence the conditions: a placed
      // course, a usable grid and a place inside the week. Testing placesJour above 0 also
      // protects the division that follows. An automatic export skips this step altogether.
      if (!FSurExportAutomatique && options && EstPlace(k.Etat) && temps && placesJour > 0 &&
          k.Place < temps->GetNbPlacesSemaine() && !FDomaineExportCours.EstVide()) {
        // Dividing the place by the places per day gives the day's index in the grid, which is
        // then converted because the grid holds only the open days. With 20 places per day, place
        // 47 is on grid day 2.
        const int32_t jour = temps->JoursOuvres().IJourDansLaGrilleEnIJourKS(k.Place / placesJour);
        const auto dateEn = [&](uint32_t ASemaine) {
          return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps->PremiereDate(), jour, int32_t(ASemaine));
        };
        const uint32_t premiere = FDomaineExportCours.PremiereSemaine();
        // A bound of 0 means no limit on that side. The first week goes when the course's day in
        // that week falls before JourDebut, for instance a Monday course when the export starts on
        // the Wednesday of the same week.
        if (options->JourDebut != 0 && dateEn(premiere) < options->JourDebut)
          FDomaineExportCours.EnleverSemaine(int32_t(premiere));
        // Removing the first week may have emptied the set, so this is checked again before asking
        // for the last week.
        if (!FDomaineExportCours.EstVide()) {
          const uint32_t derniere = FDomaineExportCours.DerniereSemaine();
          if (options->JourFin != 0 && dateEn(derniere) > options->JourFin)
            FDomaineExportCours.EnleverSemaine(int32_t(derniere));
        }
      }
      if (FDetailParSeance) {
        // The count must be read before the first week is taken out. In the other order a course
        // of 10 weeks would be seen as having 9 sessions.
        FNbSemainesDuCours = FDomaineExportCours.NombreSemaines();
        FDomaineTraitementExport = PrendrePremiereSemaine(FDomaineExportCours);
        seance = true;
      } else {
        // Without the detail by session, one row describes the whole set of weeks at once.
        FDomaineTraitementExport = FDomaineExportCours;
      }
    }
  }
  FPremierPas = false;
  // Passing the end of the list finishes the export. This return also prevents the read below from
  // going outside FListeCours.
  if (FCptData > nombre || FCptData < 1) return false;
  const uint32_t cours = FListeCours[std::size_t(FCptData - 1)];
  // A continuation row keeps the course values already in the fields. When resources are spread
  // out, a new family starts their sub-rows again, so the resource fields are filled anew. A
  // sub-row does not refill them.
  if ((sousLigne || famille) && !seance) {
    if (famille && FDeployer) RemplirRessources(cours);
  } else {
    RemplirCours(cours, seance, format);
  }
  // The counter is 1-based and the family index 0-based. This comes after RemplirCours because
  // that method is what loads the families of the course into FFamille.
  if (parLigne) FFamille->SetCurrentFamille(FCptFamLigne - 1);
  QString numero = Format(QStringLiteral("%d"), FCptData);
  if (format.OptionListe() == TypeFormatExportListe::tfelUneParLigne)
    numero = Format(QStringLiteral("%s.%3.3d"), numero, FCptFamLigne);
  if (FDetailParSeance) numero = Format(QStringLiteral("%s.%2.2d"), numero, FCptSeances);
  if (FDeployer) numero = Format(QStringLiteral("%s.%d"), numero, FCptSsLigne);
  FNumero->SetVal(numero);
  return true;
}

// Fills the resource columns for the weeks in FDomaineTraitementExport, which must be set first: a
// resource present in certain weeks only is looked up against that set. Students are not handled
// here but in RemplirCours, so a family row does not refill them.
void TExportCours::RemplirRessources(uint32_t ACours) {
  TBaseXiKS& base = GetFXiBase();
  FProfs->SetValeursPourLeCours(base, ACours, FDomaineTraitementExport);
  FPromos->SetValeursPourLeCours(base, ACours, FDomaineTraitementExport);
  FSalles->SetValeursPourLeCours(base, ACours, FDomaineTraitementExport);
  FCvDipCode->SetValeurs(ACours, FDomaineTraitementExport,
                         TypeParametresAffichage{P::PAI_Code, P::PAI_CodeTDOpt, P::PAI_CodeDiplome},
                         TypeCategorieRessource::CR_Diplomes);
  FCvTdOptCode->SetValeurs(ACours, FDomaineTraitementExport, TypeParametresAffichage{P::PAI_CodeTDOpt},
                           TypeCategorieRessource::CR_Diplomes);
}

// Fills the fields of a course's row. ALigneSeance says that the row stands for one session, in
// which case the week column shows that single week and the number of sessions is 1.
void TExportCours::RemplirCours(uint32_t ACours, bool ALigneSeance, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeCours k = base.XiCours()->Lire(ACours);
  const TypeDomaine semaines = ALigneSeance ? FDomaineTraitementExport : SemainesDuCours(k) * FDomaineRef;
  FDuree->SetEnNombreDePlaces(k.Duree);
  // The total is computed in grid places, like the duration: 4 places over 10 weeks gives 40. It
  // covers the whole course even on a session row.
  FCumul->SetEnNombreDePlaces(k.Duree * k.NombreSemaines);
  FNbSeances->SetVal(ALigneSeance ? 1 : k.NombreSemaines);

  // dates, day and hours
  FDtDebut->SetVal(0);
  // Dates, day and hours are cleared first because the fields keep the values of the previous
  // course, and the branches below do not set each of them.
  FDtFin->SetVal(0);
  FJour->SetVal(QString());
  FHrDebut->SetVal(QString());
  FHrFin->SetVal(QString());
  ITempsGrille* temps = base.ParametresTemps();
  // With no grid or no week left there is nothing to compute a date from, and the cleared values
  // are what gets exported.
  if (temps && !FDomaineTraitementExport.EstVide()) {
    TJoursOuvres& jours = temps->JoursOuvres();
    const int32_t placesJour = temps->GetPlacesParJour();
    const int32_t premiere = int32_t(FDomaineTraitementExport.PremiereSemaine());
    const int32_t derniere = int32_t(FDomaineTraitementExport.DerniereSemaine());
    const auto date = [&](int32_t AJour, int32_t ASemaine) {
      return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps->PremiereDate(), AJour, ASemaine);
    };
    // A place inside the week gives an exact day and hours. Any other place goes to the branch
    // that falls back on the limits of the open week.
    if (placesJour > 0 && k.Place >= 0 && k.Place < temps->GetNbPlacesSemaine()) {
      const int32_t jour = jours.IJourDansLaGrilleEnIJourKS(k.Place / placesJour);
      // The remainder is the position within the day. With 20 places per day, place 47 is position
      // 7 of grid day 2.
      const int32_t placeJour = k.Place % placesJour;
      FDtDebut->SetVal(date(jour, premiere));
      FDtFin->SetVal(date(jour, derniere));
      // The modulo keeps the index within the seven day names, which come from the user's regional
      // settings.
      FJour->SetVal(FormatSettingsUtilisateur().LongDayNames[std::size_t(jour % 7)]);
      TParametresBase* jeu = base.Parametres(TypeParametresKS::pkLibelleHeure);
      if (const Ptr<IParametresLibelleHeure> libelles = jeu ? Supports<IParametresLibelleHeure>(jeu) : nullptr) {
        // The time text may be padded with a space, which becomes a zero: " 8h00" is exported as
        // "08h00".
        FHrDebut->SetVal(libelles->GetHoraire(TypePositionPlage::H_Debut, placeJour).replace(u' ', u'0'));
        // The end time is asked of the last place occupied, not of the one after it. A course at
        // position 4 lasting 4 places occupies 4 to 7, so place 7 is queried, hence the minus 1.
        FHrFin->SetVal(
            libelles->GetHoraire(TypePositionPlage::H_Fin, placeJour + k.Duree - 1).replace(u' ', u'0'));
      }
    } else if (jours.Count() > 0) {
      // Without a valid place, the dates span from the first open day of the first week to the
      // last open day of the last week. The day and hours stay blank, since none is known.
      FDtDebut->SetVal(date(jours.IJourDansLaGrilleEnIJourKS(0), premiere));
      FDtFin->SetVal(date(jours.IJourDansLaGrilleEnIJourKS(jours.Count() - 1), derniere));
    }
  }

  // weeks and the calendar period of the same weeks
  FCalDomaine->SetVal(TMethodesDomaine::ToStrDomaine(semaines, false, 0));
  FCalPeriode->SetVal(QString());
  // The period is searched with the full weeks of the course, even on a session row, so each
  // session of a course shows the same period.
  const TypeDomaine duCours = SemainesDuCours(k);
  TXiPeriode& periodes = *base.XiPeriode();
  TXiCalendrier& calendriers = *base.XiCalendrier();
  for (const uint32_t periode : periodes.GetNumerosArticles()) {
    const TypePeriode p = periodes.Lire(periode);
    // Equality is required: a period that merely contains the course's weeks is not kept. Periods
    // whose calendar no longer exists are passed over, as the calendar name is needed to write the
    // value.
    if (!(p.Domaine == duCours) || !calendriers.ArticleExiste(p.NumeroCalendrier)) continue;
    // Writes the calendar between angle brackets, then the period name, for example
    // <Annuel>Semestre 1. TImportCours::Semaines parses this same shape, so the two must change
    // together. The first match wins.
    FCalPeriode->SetVal(u'<' + calendriers.Lire(p.NumeroCalendrier).Libelle + u'>' + p.Libelle);
    break;
  }

  // the course type, the subject and the resources
  TXiTypologieCours& types = *base.XiTypologieCours();
  FTypologie->SetVal(base.RequetesVisu().TypologieCours->Libelle(k.NumeroTypologie, false));
  // A type number with no matching record exports colour 0 rather than reading a missing article.
  FTypoCouleur->SetVal(types.ArticleExiste(k.NumeroTypologie) ? int32_t(types.Lire(k.NumeroTypologie).Couleur) : 0);
  FMatiere->SetUneValeur(base, k.NumeroMatiere);
  const auto* options = dynamic_cast<const TOptionsFormatExportKS*>(&AFormat);
  // The naming options are set on the fields before RemplirRessources puts values into them.
  FPromos->SetNomPromoComplet(options && options->NomCompletTDOptions);
  FSalles->SetAvecNomGroupeSalle(options && options->AvecNomGroupeSalle);
  RemplirRessources(ACours);
  if (FEleves) FEleves->SetValeursPourLeCours(base, ACours, FDomaineTraitementExport);

  // the other values
  FPondAvant->SetVal(LibellePonderation(base, k.NumeroPonderationAvantApport, 0, false));
  FPondApres->SetVal(LibellePonderation(base, k.NumeroPonderationApresApport, 0, false));
  if (FPondT2) FPondT2->SetVal(LibellePonderation(base, k.NumeroPonderationT2, 0, false));
  TXiCopieUtilisateur& copies = *base.XiCopieUtilisateur();
  // The owner is left blank when the course has none or when the user's record no longer exists.
  FProprio->SetVal(k.Proprietaire && copies.ArticleExiste(k.Proprietaire) ? copies.Lire(k.Proprietaire).Nom : QString());
  QString memo = k.Memo;
  // The two-character sequence must be replaced before the single ones. Otherwise a Windows line
  // break would produce two marks, "a§§b" instead of "a§b".
  memo.replace(QStringLiteral("\r\n"), Cours_RS_SautDeLigneMemo())
      .replace(u'\n', Cours_RS_SautDeLigneMemo())
      .replace(u'\r', Cours_RS_SautDeLigneMemo());
  FMemo->SetVal(memo);
  FEffSaisi->SetVal(int32_t(k.EffectifCours));
  // The computed headcount follows the weeks of the row, so it can vary from one session to
  // another, unlike the entered headcount above.
  FEffCalc->SetVal(EffectifCalculeDuCours(base, ACours, FDomaineTraitementExport, {}));
  FDateModif->SetVal(k.DateModif);
  FAvecAppel->SetVal(bool(k.AppelOblig));
  FCursus->SetValeurs(ACours);
  if (FSite) FSite->SetValeur(ACours, FDomaineTraitementExport);
  FFamille->SetValeur(AFormat, ACours, -1);
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportCours)

std::vector<TypeViewImportExportChamp> TImportCours::ConstruireListeViewChamps(bool) {
  std::vector<TypeViewImportExportChamp> vue;
  // Starts from the same table as the export, so both directions offer the same reference names.
  for (const TLigneVueCours& l : cVueCours)
    vue.push_back({QString::fromLatin1(l.NomRef), (*l.Libelle)(), l.Largeur});
  // Of the group roots, only the subject is replaced here; the other rows stay as the table gives
  // them.
  return TChampImportMatieresKS::RemplacerRacineListeViewChamps(QStringLiteral("Matiere"), QStringLiteral("_MAT"), vue);
}

// Builds the tree of import fields. The resource part nests three optional groups (teacher,
// promotion, room), each holding a required subgroup made of the identifier and name columns,
// while codes, first name and colour sit beside that subgroup.
void TImportCours::DeclarerChamps() {
  const bool admin = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  IParametresConfiguration* configuration = base.ParametresConfiguration();
  // AddSousChamp takes over the new field and returns it under its base type. The cast restores
  // the type that was just constructed, so the type in the cast and the one in make_unique must
  // stay the same.
  const auto liste = [](TChampImportExport& APere, const char* ANom, int32_t ALgMax) {
    return static_cast<TChampImportListe*>(
        APere.AddSousChamp(std::make_unique<TChampImportListe>(QString::fromLatin1(ANom), false, ALgMax)));
  };
  const auto composite = [](TChampImportExport& APere, const char* ANom, bool AObligatoire) {
    return APere.AddSousChamp(
        std::make_unique<TChampImportExport>(QString::fromLatin1(ANom), AObligatoire, TSousChampsImportExport{}));
  };
  FMatiere = Declarer(std::make_unique<TChampImportMatieresKS>(base, true, admin, TypeChampsMatiereOptions{},
                                                               QStringLiteral("_MAT"), QStringLiteral("Matiere")));
  // The callback captures this object, so it must not be called once the import object is gone. It
  // lets the subject field record a reserved change without knowing the journal.
  FMatiere->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
    JournaliserChangementReserve(QStringLiteral("Matiere"), ANumero, AColonne);
  });
  auto* ressource = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("Ressource"), true, TSousChampsImportExport{}));
  TChampImportExport* enseignant = composite(*ressource, "Enseignant", false);
  TChampImportExport* profIdOuNom = composite(*enseignant, "PROF_IDOUNOM", true);
  FProfCAS = liste(*profIdOuNom, "PROF_CAS", 80);
  FProfId = liste(*profIdOuNom, "PROF_ID", 80);
  FProfNom = liste(*profIdOuNom, "PROF_NOM", 50);
  FProfCode = liste(*enseignant, "PROF_CODE", 16);
  FProfPrenom = liste(*enseignant, "PROF_PRENOM", 30);
  TChampImportExport* diplome = composite(*ressource, "Diplome", false);
  TChampImportExport* dipIdOuNom = composite(*diplome, "DIP_IDOUNOM", true);
  FDiplomeID = liste(*dipIdOuNom, "DIP_ID", 80);
  FDiplomeNom = static_cast<TChampImportPromotionsKS*>(
      dipIdOuNom->AddSousChamp(std::make_unique<TChampImportPromotionsKS>(QStringLiteral("DIP_NOM"), 50, false)));
  FDiplomeCode = static_cast<TChampImportPromotionsKS*>(
      diplome->AddSousChamp(std::make_unique<TChampImportPromotionsKS>(QStringLiteral("DIP_CODE"), 16, false)));
  FDiplomeCouleur = static_cast<TChampImportCouleur*>(
      diplome->AddSousChamp(std::make_unique<TChampImportCouleur>(QStringLiteral("DIP_COULEUR"), false)));
  TChampImportExport* salle = composite(*ressource, "Salle", false);
  TChampImportExport* salIdOuNom = composite(*salle, "SAL_IDOUNOM", true);
  FSalleId = liste(*salIdOuNom, "SAL_ID", 80);
  FSalleNom = static_cast<TChampImportSalles*>(
      salIdOuNom->AddSousChamp(std::make_unique<TChampImportSalles>(QStringLiteral("SAL_NOM"), false, 50)));
  FSalleCode = static_cast<TChampImportSalles*>(
      salle->AddSousChamp(std::make_unique<TChampImportSalles>(QStringLiteral("SAL_CODE"), false, 16)));
  FFamille = Declarer(std::make_unique<TChampImportFamillesKS>(base, QStringLiteral("Famille"), false, TypeGenreFamilles::GF_Cours));
  FDuree = Declarer(std::make_unique<TChampImportDureeKS>(base, false, QStringLiteral("DUREE")));
  // The limits depend on the time grid; without one, the duration field keeps whatever limits it
  // was built with.
  if (ITempsGrille* temps = base.ParametresTemps()) {
    // The floor of 1 prevents a division by zero on the next line.
    const int32_t placesHeure = std::max(1, temps->GetPlacesParHeure());
    // The minimum is one grid place, expressed in seconds out of the 86400 in a day: with 4 places
    // per hour, 3600 / 4 = 900 seconds. The maximum is a full grid day, and the default is 2 hours
    // out of 24.
    FDuree->SetValMin(DureeDepuisUnites(86400.0, 3600 / placesHeure));
    FDuree->SetMaxEnNombreDePlaces(temps->GetPlacesParJour());
    FDuree->SetValDefaut(DureeDepuisUnites(24.0, 2));
  }
  FSemaines = Declarer(std::make_unique<TChampImportDomaineKS>(base, -1, -1, false, QStringLiteral("CAL_DOMAINE")));
  const auto chaine = [this](const char* ANom, int32_t ALgMax) {
    return Declarer(std::make_unique<TChampImportString>(QString::fromLatin1(ANom), false, ALgMax));
  };
  FPeriode = chaine("CAL_PERIODE", 46);
  FType = chaine("TYPOLOGIE", 30);
  FProprietaire = Declarer(std::make_unique<TChampImportProprietaireKS>(base, -1, 32, false, QStringLiteral("PROPRIO")));
  FSite = chaine("SITE", 30);
  FMemo = chaine("MEMO", 255);
  const auto ponderation = [this](const char* ANom) {
    return Declarer(std::make_unique<TChampImportPonderationKS>(QString::fromLatin1(ANom), false, 10.0));
  };
  FPonderationAvant = ponderation("PONDAvant");
  FPonderationApres = ponderation("PONDApres");
  FPonderationT2 = configuration && configuration->GetCFAActive() ? ponderation("PONDT2") : nullptr;
  // Bounds the number of sessions to 0 through 999. When the column is not given, ValiderTuple
  // uses the number of weeks instead.
  FNbSeances = Declarer(std::make_unique<TChampImportInteger>(QStringLiteral("NBSEANCES"), false, 0, 999));
  FEffectifSaisi = Declarer(std::make_unique<TChampImportInteger>(QStringLiteral("EFFSAISI"), false, 0, 99999));
  FAvecAppel = Declarer(std::make_unique<TChampImportBoolean>(QStringLiteral("AVECAPPEL"), false));
  FCursus = Declarer(std::make_unique<TChampImportListe>(QStringLiteral("CURSUS"), false, 50));
}

void TImportCours::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  // The right to make reserved changes is read again here, since the value captured by
  // DeclarerChamps dates from when the fields were built.
  FMatiere->SetModeAdmin(ChangementsReservesPermis());
  FFamille->InitialiserImport(ACorresp);
}

// Works out the weeks of a line. A named period takes precedence over the week column, and without
// either the full mask is returned. The result is false only when a period is given but cannot be
// found, and APeriode then holds its text for the error message.
bool TImportCours::Semaines(const TCorrespondanceImport& ACorresp, TypeDomaine& ASemaines, QString& APeriode) const {
  ASemaines = TypeDomaine::DepuisValeur(TypeDomaine::cMasque);
  if (ChampDonne(ACorresp, FPeriode)) {
    TBaseXiKS& base = GetFXiBase();
    APeriode = Trim(FPeriode->Val());
    // Splits text such as <Annuel>Semestre 1: the closing bracket is at index 7, so the calendar
    // is the 6 characters from index 1 and the period is what follows. Without a closing bracket
    // both parts stay empty and the period is reported as not found.
    const qsizetype fin = APeriode.indexOf(u'>');
    const QString calendrier = fin > 0 ? Trim(APeriode.mid(1, fin - 1)) : QString();
    const QString periode = fin > 0 ? Trim(APeriode.mid(fin + 1)) : QString();
    const uint32_t numeroCalendrier = calendrier.isEmpty() ? 0 : ChercherCalendrier(base, calendrier);
    // The period is searched within its calendar, because the same period name may exist in
    // several calendars.
    const uint32_t numero = numeroCalendrier && !periode.isEmpty() ? ChercherPeriode(base, periode, numeroCalendrier) : 0;
    if (!numero) return false;
    ASemaines = base.XiPeriode()->Lire(numero).Domaine;
    return true;
  }
  if (ChampDonne(ACorresp, FSemaines)) {
    const TypeDomaine lues = FSemaines->GetDomaine();
    // An empty set read from the column is ignored, leaving the full mask, so that the course is
    // not created without any week.
    if (!lues.EstVide()) ASemaines = lues;
  }
  return true;
}

// Imports one line and returns whether it was accepted. A new course is created each time: no
// existing course is looked up, so importing the same line twice gives two courses. The order
// matters, since Creer needs the subject, the weeks and the resources, and Attributs needs the
// number of the created course.
bool TImportCours::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                const TypeHandlerImportExport& AHandlerErreur) {
  // 3. the weeks: a period the line names must exist, in a simulation too
  TypeDomaine semaines;
  QString periode;
  if (!Semaines(ACorresp, semaines, periode)) {
    if (AHandlerErreur)
      AHandlerErreur(33, FPeriode, nullptr, ANumeroLigne, {Format(Cours_RS_PeriodeInexistante(), periode)});
    return false;
  }
  // A simulation stops here, before the first call that could write to the database. In this
  // method, only the period has been checked by then.
  if (FEnSimulation) return true;
  TBaseXiKS& base = GetFXiBase();
  try {
    // 2. the subject
    bool cree = false;
    // The course cannot exist without a subject, so a zero number refuses the line before any
    // resource is touched.
    const uint32_t matiere = FMatiere->ImporterUneMatiere(ACorresp, 0, cree);
    if (!matiere) return false;
    if (cree) AjouterCreationEntite(QStringLiteral("Matiere"), true);
    // 4. the meetings, 5. the resources
    const int32_t nombreSemaines = semaines.NombreSemaines();
    // Without a given number of sessions, one session per week is assumed.
    const int32_t seances = ChampDonne(ACorresp, FNbSeances) ? FNbSeances->Val() : nombreSemaines;
    // The three calls below append to this list, so it must be emptied or the course would also
    // receive the resources of the previous line.
    FListeRessourcesDomaine.clear();
    Enseignants(ACorresp, semaines);
    Promotions(ACorresp, semaines);
    Salles(ACorresp, semaines);
    // 6. the course
    std::vector<uint32_t> ressources;
    // Two parallel arrays: the weeks at a given index belong to the resource at the same index.
    TDomaineDynArray domaines;
    for (const TRessourceDomaine& r : FListeRessourcesDomaine) {
      ressources.push_back(r.Ressource);
      domaines.push_back(r.Domaine);
    }
    // A missing duration becomes two hours in grid places: with 4 places per hour, 8 places.
    const int32_t duree = FDuree->GetEnNombreDePlaces() > 0 ? FDuree->GetEnNombreDePlaces()
                                                             : 2 * std::max(1, base.ParametresTemps()->GetPlacesParHeure());
    // When sessions and weeks are equal in number, the course is held in each of the weeks, and
    // they are passed as its fixed set. With 10 weeks and 6 sessions that set is empty and just
    // the count 6 is passed, the weeks being those allowed. With 15 sessions over 10 weeks, the
    // flag for more sessions than weeks is also raised.
    const bool fixe = seances == nombreSemaines;
    uint32_t cours = 0;
    // Two outcomes refuse the line: a failed call, and a call that succeeds but leaves the course
    // number at zero.
    if (!AppelProtege([&] {
          ProxyServiceCours(base)->Creer(matiere, duree, ressources, domaines, !fixe && nombreSemaines < seances,
                                         fixe ? semaines : TypeDomaine(), semaines, fixe ? nombreSemaines : seances,
                                         !fixe, !fixe && nombreSemaines < seances, {}, cours);
        }) ||
        !cours)
      return false;
    base.XiCours()->GestionCourant()->Acceder(cours);
    AjouterCreationEntite(QStringLiteral("Cours"), true);
    // 7. the attributes; one refused leaves the line imported, counted in error
    if (!Attributs(ACorresp, cours, semaines)) SetNbLignesErreurs(NbLignesErreurs() + 1);
    return true;
  } catch (const Exception&) {
    // An exception raised anywhere above turns into a refused line, so that one bad line does not
    // stop the import of the following ones.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Finds or creates each teacher of the line, adds them to the course's resources and completes
// their record. The columns are parallel lists: entry i of the name, code, login and identifier
// columns describes the same person.
void TImportCours::Enseignants(const TCorrespondanceImport& ACorresp, const TypeDomaine& ASemaines) {
  TBaseXiKS& base = GetFXiBase();
  // A result of -1 means that the column is not given, which differs from a given column with 0
  // values.
  const auto nombre = [&](const TChampImportListe* AListe) { return ChampDonne(ACorresp, AListe) ? AListe->NbValeurs() : -1; };
  const int32_t cas = nombre(FProfCAS), id = nombre(FProfId), nom = nombre(FProfNom), code = nombre(FProfCode);
  // If the name list does not have the same length as the others, entries cannot be paired
  // reliably, so no teacher is taken at all. The course is still created without them.
  if ((cas >= 0 && nom >= 0 && cas != nom) || (id >= 0 && nom >= 0 && id != nom) || (nom >= 0 && code >= 0 && nom != code))
    return;
  const auto valeur = [&](const TChampImportListe* AListe, int32_t AIndice) {
    return ChampDonne(ACorresp, AListe) ? Trim(AListe->GetValeur(AIndice)) : QString();
  };
  const bool admin = ChangementsReservesPermis();
  // The number of teachers comes from the login column, failing that from the identifiers, then
  // from the names. If none is given the loop does not run, as max turns -1 into 0.
  const int32_t total = cas >= 0 ? cas : (id >= 0 ? id : std::max(nom, 0));
  for (int32_t i = 0; i < total; ++i) {
    const QString login = cas >= 0 ? valeur(FProfCAS, i) : QString();
    const QString identifiant = valeur(FProfId, i);
    const QString leNom = valeur(FProfNom, i), leCode = valeur(FProfCode, i), prenom = valeur(FProfPrenom, i);
    bool homonyme = false, cree = false;
    // As soon as a login or identifier column is given, the search goes by these; names alone use
    // a separate search. Both can report a creation and a namesake.
    const uint32_t prof =
        cas >= 0 || id >= 0
            ? ChercherOuCreerProfesseur(base, login, identifiant, true, 0, prenom, leCode, leNom, homonyme, cree)
            : ChercherOuCreerProfesseurParNom(base, leNom, leCode, true, 0, prenom, homonyme, cree);
    // A teacher who can be neither found nor created is skipped, without refusing the line.
    if (!prof) continue;
    Ajouter(prof, ASemaines);
    if (cree) AjouterCreationEntite(homonyme ? QStringLiteral("ProfHomonyme") : QStringLiteral("Professeur"), false);
    const TRequetesProfesseurs& requetes = *base.Requetes().Professeurs;
    // The login is written only with the right to do so and when the teacher has none, so an
    // import never replaces an existing one. It goes into an encrypted value before reaching the
    // service, and is journalled only if the change succeeded.
    if (!login.isEmpty() && admin && requetes.GetAuthentifiantCASDeProfesseur(prof) == 0) {
      TypeLoginChiffre chiffre;
      chiffre.SetValeurEnClair(login);
      if (AppelProtege([&] { ServiceProfesseur(base)->ModifierIdentifiantCAS(prof, chiffre); }))
        JournaliserChangementReserve(QStringLiteral("Professeur"), prof, QStringLiteral("PROF_CAS"));
    }
    TypeRessource r = base.XiRessource()->Lire(prof);
    // The identifier is set only if the teacher's is empty and no other teacher carries it, which
    // keeps identifiers unique.
    if (!identifiant.isEmpty() && admin && r.Identifiant.isEmpty() && !ChercherProfesseurParIdentifiant(base, identifiant) &&
        AppelProtege([&] { ProxyServiceRessource(base)->ModifierIdentifiant(prof, identifiant); })) {
      JournaliserChangementReserve(QStringLiteral("Professeur"), prof, QStringLiteral("PROF_ID"));
      // Read again because the whole record is sent back further down: the earlier copy still has
      // an empty identifier.
      r = base.XiRessource()->Lire(prof);
    }
    // Only the values the line gives: a column left out never empties the teacher's.
    if ((!leNom.isEmpty() && leNom != r.Nom) || (!prenom.isEmpty() && prenom != r.Prenom) ||
        (!leCode.isEmpty() && leCode != r.Code)) {
      if (!leNom.isEmpty()) r.Nom = leNom;
      if (!prenom.isEmpty()) r.Prenom = prenom;
      if (!leCode.isEmpty()) r.Code = leCode;
      // The result is not tested, so a refused update of the record leaves the teacher attached to
      // the course.
      AppelProtege([&] { ProxyServiceRessource(base)->Modifier(prof, r); });
    }
  }
}

// Resolves the promotions, their parts and the groups of the line. For each entry the identifier
// is tried first, then the name. An existing resource is attached as it is; only one created by
// this line receives the line's identifier, colour, name and code.
void TImportCours::Promotions(const TCorrespondanceImport& ACorresp, const TypeDomaine& ASemaines) {
  TBaseXiKS& base = GetFXiBase();
  const auto nombre = [&](const TChampImportListe* AListe) { return ChampDonne(ACorresp, AListe) ? AListe->NbValeurs() : -1; };
  const int32_t id = nombre(FDiplomeID), nom = nombre(FDiplomeNom), code = nombre(FDiplomeCode);
  if ((id >= 0 && nom >= 0 && id != nom) || (nom >= 0 && code >= 0 && nom != code)) return;
  const bool admin = ChangementsReservesPermis();
  // A group is added together with the resources that compose it, for the same weeks.
  const auto avecComposantes = [&](uint32_t AGroupe) {
    Ajouter(AGroupe, ASemaines);
    const uint32_t un[] = {AGroupe};
    for (const uint32_t c : base.Requetes().Ressources->ListeComposantesDeRessources(un)) Ajouter(c, ASemaines);
  };
  const int32_t total = id >= 0 ? id : std::max(nom, 0);
  for (int32_t i = 0; i < total; ++i) {
    const QString identifiant = id >= 0 ? Trim(FDiplomeID->GetValeur(i)) : QString();
    if (!identifiant.isEmpty()) {
      if (const uint32_t trouve = ChercherRessourcePromotionParIdentifiant(base, identifiant)) {
        if (base.XiRessource()->Lire(trouve).Genre == TypeGenreRessource::Groupe)
          avecComposantes(trouve);
        else
          Ajouter(trouve, ASemaines);
        // A match by identifier settles the entry; its name and code are not read.
        continue;
      }
    }
    if (nom < 0) continue;
    // Splits entry i into its parts, kept inside the field until the next call. The name must go
    // first, because the kind it reveals tells how to split the code.
    FDiplomeNom->PreparerValeurs(i);
    if (code >= 0) FDiplomeCode->PreparerValeurCode(i, FDiplomeNom->Genre());
    const QString codePartie = code >= 0 ? FDiplomeCode->Partie() : QString();
    if (FDiplomeNom->Genre() == TypeGenreRessource::Groupe) {
      bool cree = false;
      const uint32_t groupe =
          ChercherOuCreerGroupe(base, FDiplomeNom->Groupe(), code >= 0 ? FDiplomeCode->Groupe() : QString(), cree);
      if (!groupe) continue;
      if (cree) AjouterCreationEntite(QStringLiteral("Groupe"), false);
      avecComposantes(groupe);
      continue;
    }
    bool tdCree = false, partitionCree = false, promotionCree = false;
    const QString codePromotion = code >= 0 ? FDiplomeCode->Diplome() : QString();
    // A single call may create up to three levels, the promotion, the partition and the part, and
    // each one is reported by its own flag so that it is counted separately.
    const uint32_t r = ChercherOuCreerRessourcePromotion(base, FDiplomeNom->Genre(), FDiplomeNom->Diplome(), codePromotion,
                                                         FDiplomeNom->Partition(), FDiplomeNom->Partie(), codePartie,
                                                         tdCree, partitionCree, promotionCree);
    if (!r) continue;
    Ajouter(r, ASemaines);
    if (promotionCree) AjouterCreationEntite(QStringLiteral("Diplome"), false);
    if (partitionCree) AjouterCreationEntite(QStringLiteral("Partition"), false);
    if (tdCree)
      AjouterCreationEntite(FDiplomeNom->Genre() == TypeGenreRessource::TD ? QStringLiteral("TD") : QStringLiteral("Option"),
                            false);
    // What matters is whether the resource itself is new. If a part is created inside a promotion
    // that already existed, tdCree decides; for a whole promotion, promotionCree does.
    const bool creeIci = FDiplomeNom->Genre() == TypeGenreRessource::Classe ? promotionCree : tdCree;
    if (!creeIci) continue;
    // 4. the resource this line made takes the line's identifier, colour, code and name
    TypeRessource ressource = base.XiRessource()->Lire(r);
    if (!identifiant.isEmpty() && admin && ressource.Identifiant.isEmpty() &&
        !ChercherPromotionOuTDOptionParIdentifiant(base, identifiant) &&
        AppelProtege([&] { ProxyServiceRessource(base)->ModifierIdentifiant(r, identifiant); }))
      JournaliserChangementReserve(QStringLiteral("Diplome"), r, QStringLiteral("DIP_ID"));
    if (ChampDonne(ACorresp, FDiplomeCouleur) && FDiplomeCouleur->Val() != ressource.Couleur) {
      const uint32_t un[] = {r};
      AppelProtege([&] {
        ProxyServiceRessource(base)->ModifierCouleurTableau(un, FDiplomeCouleur->Val(),
                                                            TypeOptionOperationTableau::OOT_ContinuerSiErreur);
      });
    }
    // The identifier and colour may just have changed, so the record is read again; sending back
    // the earlier copy would carry their old values.
    ressource = base.XiRessource()->Lire(r);
    const bool promotion = FDiplomeNom->Genre() == TypeGenreRessource::Classe;
    // The name and code to write depend on the kind: those of the promotion for a whole promotion,
    // otherwise those of the part alone.
    const QString leNom = promotion ? FDiplomeNom->Diplome() : FDiplomeNom->Partie();
    const QString leCode = promotion ? codePromotion : codePartie;
    if ((!leNom.isEmpty() && leNom != ressource.Nom) || (!leCode.isEmpty() && leCode != ressource.Code)) {
      if (!leNom.isEmpty()) ressource.Nom = leNom;
      if (!leCode.isEmpty()) ressource.Code = leCode;
      AppelProtege([&] { ProxyServiceRessource(base)->Modifier(r, ressource); });
    }
  }
}

// Finds or creates the rooms and room groups of the line. Unlike the other resources, a room group
// may appear several times for one course, once per room needed, which explains the counting
// below.
void TImportCours::Salles(const TCorrespondanceImport& ACorresp, const TypeDomaine& ASemaines) {
  TBaseXiKS& base = GetFXiBase();
  const auto nombre = [&](const TChampImportListe* AListe) { return ChampDonne(ACorresp, AListe) ? AListe->NbValeurs() : -1; };
  const int32_t id = nombre(FSalleId), nom = nombre(FSalleNom), code = nombre(FSalleCode);
  if ((id >= 0 && nom >= 0 && id != nom) || (nom >= 0 && code >= 0 && nom != code)) return;
  const int32_t total = id >= 0 ? id : std::max(nom, 0);
  TXiRessource& ressources = *base.XiRessource();
  for (int32_t i = 0; i < total; ++i) {
    const QString identifiant = id >= 0 ? Trim(FSalleId->GetValeur(i)) : QString();
    const QString leNom = nom >= 0 ? FSalleNom->GetSalle(i) : QString();
    const QString leCode = code >= 0 ? FSalleCode->GetSalle(i) : QString();
    const bool groupe = nom >= 0 && FSalleNom->EstGroupeDeSalle(i);
    bool cree = false;
    uint32_t salle = 0;
    // An identifier column takes precedence; without it, the syntax of the name decides between a
    // room and a room group.
    if (id >= 0)
      salle = ChercherOuCreerSalle(base, leNom, leCode, groupe, identifiant, cree);
    else
      salle = groupe ? ChercherOuCreerGroupeDeSalles(base, leNom, leCode, cree)
                     : ChercherOuCreerSalleParNom(base, leNom, leCode, cree);
    if (!salle) continue;
    if (cree) AjouterCreationEntite(groupe ? QStringLiteral("GroupeSalle") : QStringLiteral("Salle"), false);
    // Counts how many times this room is already among the resources gathered for the line.
    const int32_t dejaLa = int32_t(std::count_if(FListeRessourcesDomaine.begin(), FListeRessourcesDomaine.end(),
                                                 [&](const TRessourceDomaine& r) { return r.Ressource == salle; }));
    const TypeRessource r = ressources.Lire(salle);
    // A resource standing for more than one room is treated as a group even if the line did not
    // write it as one.
    const bool estGroupe = r.NombreSalles > 1 || groupe;
    // Repeating an ordinary room adds nothing, as a course cannot use the same room twice at once.
    if (dejaLa > 0 && !cree && !estGroupe) continue;
    // Found by identifier, a group is never taken more often than it has rooms.
    if (dejaLa > 0 && id >= 0 && dejaLa >= r.NombreSalles) continue;
    // Found by name, the group grows to meet the demand instead: with a group of 2 rooms already
    // listed twice, a third mention raises its size to 3 before adding it.
    if (dejaLa > 0 && id < 0 && dejaLa + 1 > r.NombreSalles)
      AppelProtege([&] { ServiceSalle(base)->ModifierNombreSalles(salle, dejaLa + 1); });
    Ajouter(salle, ASemaines);
    // 4. a room given with its room group is attached to it
    if (nom >= 0 && !groupe && !FSalleNom->GetGroupe(i).isEmpty() && FSalleNom->GetGroupe(i) != leNom) {
      bool groupeCree = false;
      ChercherOuCreerGroupeDeSallesDeLaSalle(base, salle, FSalleNom->GetGroupe(i),
                                             code >= 0 ? FSalleCode->GetGroupe(i) : QString(), groupeCree);
      if (groupeCree) AjouterCreationEntite(QStringLiteral("GroupeSalle"), false);
    }
  }
}

// Applies the optional columns to a course that already exists. Each step is independent: a
// failure sets the result to false but does not prevent the following ones, so the course receives
// as much as possible.
bool TImportCours::Attributs(const TCorrespondanceImport& ACorresp, uint32_t ACours, const TypeDomaine& ASemaines) {
  TBaseXiKS& base = GetFXiBase();
  const Ptr<IServiceCours> service = ProxyServiceCours(base);
  // The services work on arrays of courses, hence this one-element array used by the calls below.
  const uint32_t un[] = {ACours};
  const TypeOptionOperationTableau option = TypeOptionOperationTableau::OOT_ContinuerSiErreur;
  bool reussi = true;
  // A service can fail in two ways, by a call that does not go through or by a returned result
  // marked as an error. Both are caught here, and a null result counts as a success.
  const auto tableau = [&](auto&& AAppel) {
    Ptr<IResultat> resultat;
    if (!AppelProtege([&] { resultat = AAppel(); }) || (resultat && resultat->EstErreur())) reussi = false;
  };
  TCardinalDynArray produits;
  if (ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(ACours);
  if (ChampDonne(ACorresp, FType)) {
    bool cree = false;
    const uint32_t type = ChercherOuCreerTypologieCours(base, Trim(FType->Val()), cree);
    if (cree) AjouterCreationEntite(QStringLiteral("TypologieCours"), false);
    if (type)
      tableau([&] { return service->ModifierTypologieTableau(un, type, ASemaines, produits, option); });
    else
      reussi = false;
  }
  // A column that is not given is no failure, whereas a weighting that can be neither found nor
  // created is one.
  const auto ponderation = [&](TChampImportPonderationKS* AChamp, auto&& AModifier) {
    if (!ChampDonne(ACorresp, AChamp)) return;
    bool cree = false;
    const uint32_t numero = AChamp->ChercherOuCreerUnePonderation(base, cree);
    if (cree) AjouterCreationEntite(QStringLiteral("Ponderation"), false);
    if (!numero) {
      reussi = false;
      return;
    }
    tableau([&] { return AModifier(numero); });
  };
  ponderation(FPonderationAvant, [&](uint32_t n) {
    return service->ModifierPonderationAvantApportTableau(un, n, ASemaines, produits, option);
  });
  ponderation(FPonderationApres, [&](uint32_t n) {
    return service->ModifierPonderationApresApportTableau(un, n, ASemaines, produits, option);
  });
  ponderation(FPonderationT2, [&](uint32_t n) { return service->ModifierPonderationT2Tableau(un, n, ASemaines, produits, option); });
  if (ChampDonne(ACorresp, FProprietaire) && FProprietaire->RefUser()) {
    // The course is read to compare owners and to pass its current protection back unchanged,
    // since the service sets both values together. The change is journalled only once it has
    // succeeded.
    const TypeCours k = base.XiCours()->Lire(ACours);
    if (FProprietaire->RefUser() != k.Proprietaire) {
      if (AppelProtege([&] { service->ModifierProtection(ACours, k.Protection, FProprietaire->RefUser()); }))
        JournaliserChangementReserve(QStringLiteral("Cours"), ACours, QStringLiteral("PROPRIO"));
      else
        reussi = false;
    }
  }
  if (ChampDonne(ACorresp, FMemo))
    tableau([&] {
      // The memo is applied over the full mask, while the type, weightings and site are limited to
      // the weeks of the line.
      return service->ModifierMemoTableau(un, FMemo->Val(), TypeDomaine::DepuisValeur(TypeDomaine::cMasque), produits,
                                          option);
    });
  if (ChampDonne(ACorresp, FEffectifSaisi))
    tableau([&] {
      return service->ModifierEffectifTableau(un, uint32_t(FEffectifSaisi->Val()),
                                              TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    });
  if (ChampDonne(ACorresp, FSite)) {
    bool cree = false;
    const uint32_t site = ChercherOuCreerSite(base, Trim(FSite->Val()), cree);
    if (cree) AjouterCreationEntite(QStringLiteral("Site"), false);
    if (site)
      tableau([&] { return service->ModifierSiteTableau(un, site, ASemaines, produits, option); });
    else
      reussi = false;
  }
  if (ChampDonne(ACorresp, FCursus)) {
    TXiRelationCoursCursus& liens = *base.XiRelationCoursCursus();
    for (int32_t i = 0; i < FCursus->NbValeurs(); ++i) {
      // Unlike types and sites, a cursus is only looked up. An unknown one is skipped without
      // counting as a failure, and so is one already linked to the course, which avoids a
      // duplicate link.
      const uint32_t cursus = ChercherCursus(base, Trim(FCursus->GetValeur(i)), QString(), true);
      if (!cursus || !liens.IdentsParCoursEtCursus(ACours, cursus).empty()) continue;
      if (!AppelProtege([&] { service->AffecterCursus(ACours, cursus, 0); })) reussi = false;
    }
  }
  // This test relies on the correspondence alone, not on ChampDonne as the other columns do, so
  // the field's value is written as it stands once the column is mapped.
  if (ACorresp.ConcerneChamp(FAvecAppel) && !AppelProtege([&] { service->ModifierAppelOblig(ACours, FAvecAppel->Val()); }))
    reussi = false;
  return reussi;
}

}  // namespace ks
