/*
 * Drives the settings, publication, URL and interface-text services and checks what each call
 * leaves behind: commands recorded by the parameter sets, events heard, journal entries, rows and
 * notifications. One stand puts the settings services directly over a base whose parameter sets
 * record their changes, so a test calls a service and then reads the set or counts its commands.
 * The publication, URL and text tests take their services from a proxy list instead, with real
 * tables behind them. A test builds its own stand, but the rows of a case table share that stand
 * and run in order, so a row may start from the state the previous one left. A refused call is
 * checked twice, by what it raises and by the counts that must not have moved.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <span>
#include <unordered_set>
#include <vector>

#include "core/testing/ApplicationTest.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/TypeTableauProxies.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/interfaces/NotificationsParametres.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/stockage/NetTableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_ModificationTraduction.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/testing/ParametresKSEssai.h"
#include "services/administration/ServiceParametresConfiguration.h"
#include "services/administration/ServicesExportsImports.h"
#include "services/administration/ServicesPublication.h"
#include "services/administration/ServicesSauvegardeArchivage.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace {

using P = TypeParametresKS;
using F = TypeFrequenceImportExport;
using test::MessageDe;

// The message of a refusal for missing rights, compared with what MessageDe returns; a call that
// raises nothing gives "pas d'exception" instead, so one comparison tells both outcomes apart.
constexpr const char* cDroitsInsuffisants = "Droits insuffisants";

// The settings services over a base with its real parameter sets, each set's
// changes recorded (one entry per parameter command), its events heard, the
// base's file in /srv/ks: the roots are /srv/ks/Exports, /srv/ks/ICAL,
// /srv/ks/Imports, /srv/ks/Sauvegardes, /srv/ks/SauvegardesMonoposte,
// /srv/ks/Archives, and what the folder manager holds.
struct StandReglages {
  // The order of the members matters: the service members below are built by their initialisers
  // from Cote.base and Liste, so both must be declared, and therefore constructed, before them.
  // Destruction runs the other way and releases the services first.
  test::CoteParametresKS Cote;
  test::TEnregistrementGestionnaireRepertoireTest Repertoires;
  TListeProxiesServicesInvocables Liste;
  Ptr<IServiceExportICAL> ICAL = Service<IServiceExportICAL, TServiceExportICAL>();
  Ptr<IServiceExportVelmara> Velmara = Service<IServiceExportVelmara, TServiceExportVelmara>();
  Ptr<IServiceExportSQL> SQL = Service<IServiceExportSQL, TServiceExportSQL>();
  Ptr<IServiceExportTexte> Texte = Service<IServiceExportTexte, TServiceExportTexte>();
  Ptr<IServiceImportSQL> ImportSQL = Service<IServiceImportSQL, TServiceImportSQL>();
  Ptr<IServiceImportTexte> ImportTexte = Service<IServiceImportTexte, TServiceImportTexte>();
  Ptr<IServiceSauvegarde> Sauvegarde = Service<IServiceSauvegarde, TServiceSauvegarde>();
  Ptr<IServiceArchivage> Archivage = Service<IServiceArchivage, TServiceArchivage>();
  Ptr<IServiceParametresConfiguration> Configuration =
      Service<IServiceParametresConfiguration, TServiceParametresConfiguration>();
  Ptr<IServiceModificationTraduction> Traduction = Service<IServiceModificationTraduction, TServiceModificationTraduction>();

  // The services' sets at their defaults, as in a new base (no command).
  StandReglages() {
    // The services already exist when this body runs, since they are member initialisers. The file
    // name and the defaults set here still count for them because the tests exercise them only
    // afterwards.
    for (auto& [slot, persistance] : Cote.persistances) persistance->Fichier = QStringLiteral("/srv/ks/Lycee.kal");
    for (const P slot : {P::pkExportICAL, P::pkExportVelmara, P::pkExportSQL, P::pkExportTexte, P::pkImportSQL,
                         P::pkImportTexte, P::pkSauvegarde, P::pkSauvegardeMonoposte, P::pkArchivage,
                         P::pkConfiguration, P::pkModificationTraduction})
      Cote.base->Parametres(slot)->InitialiserValeursParDefaut();
  }

  template <class I, class S>
  Ptr<I> Service() {
    // Nouveau gives a temporary Ptr that ends with this statement; the Ptr made by Supports is
    // what the stand holds on to. The null argument means that these services are exercised with
    // no network base behind them.
    return Supports<I>(Nouveau<S>(&Liste, nullptr, Cote.base.get()));
  }
  template <class I>
  I& Jeu(P ASlot) {
    return *dynamic_cast<I*>(Cote.base->Parametres(ASlot));
  }
  // The parameter commands recorded by the set of ASlot.
  std::size_t Commandes(P ASlot) { return Cote.Modifications(ASlot).size(); }
  // The recorded numbers of the setters of ASlot's set, in order.
  std::vector<uint32_t> Numeros(P ASlot) {
    // The numbers cover the whole life of the stand, not just the last call. A test that made
    // earlier changes to the same set has to skip them itself, as the configuration test does with
    // a saved count.
    std::vector<uint32_t> numeros;
    for (const auto& m : Cote.Modifications(ASlot)) numeros.push_back(m.Numero);
    return numeros;
  }
  // Sums over every recorded set and not just the expected one, so a call that wrote to the wrong
  // set, or to a second one, also shows in the total.
  std::size_t TotalCommandes() {
    std::size_t total = 0;
    for (auto& [slot, persistance] : Cote.persistances) total += persistance->Modifications.size();
    return total;
  }
  // A user with every right of a modification profile, no administrator.
  void ConnecterPlanning() {
    // The rights on exports, imports and base copies are granted on purpose: a refusal met by this
    // user then comes from his not being an administrator, and not from a missing right of the
    // profile.
    Cote.gestion->ConnecterAvecProfil(7, GA_Modif,
                                      TypeEnsembleDroits::De({Droit::ModifierProf, Droit::ModifierEleve, Droit::Exports,
                                                              Droit::Imports, Droit::CopierBase, Droit::ServiceWeb}));
  }
  // Two things are set together, the administrator profile and the user's number in the users
  // base's list of administrators. The number in that list must be the one that was connected,
  // here 8.
  void ConnecterAdministrateur() {
    Cote.gestion->ConnecterAvecProfil(8, GA_Admin);
    Cote.gestion->Utilisateurs->Administrateurs = {8};
  }
};

// Each setter of every settings service: a changed value is forwarded to the
// setter of the same name (its number recorded as one parameter command);
// the same call again writes nothing.
TEST(ServicesReglages, ChaqueSetterEcritUneCommandeEtRienQuandLaValeurEstInchangee) {
  // The table below holds no row for the management by students, setter 6 of the configuration,
  // because switching it off can write two commands and would break the rule of one command for
  // each changed value. It is checked in the test of the configuration's consequences.
  StandReglages s;
  const auto salle = TypeGenreRessourceImp::SalleImp;
  const auto salles = TypeExportAsciiAutomatique::teaSalle;
  const auto importSalles = TypeImportAsciiAutomatique::tiaSalle;
  auto& configuration = s.Jeu<IParametresConfigurationRW>(P::pkConfiguration);
  auto& traduction = s.Jeu<IParametresModificationTraductionRW>(P::pkModificationTraduction);
  auto& archivage = s.Jeu<IParametresArchivageRW>(P::pkArchivage);
  auto& sauvegarde = s.Jeu<IParametresSauvegardeRW>(P::pkSauvegarde);
  auto& monoposte = s.Jeu<IParametresSauvegardeRW>(P::pkSauvegardeMonoposte);
  // One option is included so that the set of options differs from the default one; an equal set
  // would write no command and the row would fail.
  TypeOptionsArchivage options;
  options.Inclure(TypeOptionArchivage::oaAPremiereOuverture);

  // Setter is the number the parameter set is expected to record for the call. These numbers are
  // the key to the lists in the other tests: for ICAL, 3 is the activation, 4 the frequency, 5 the
  // hour and 6 the interval.
  struct Cas {
    const char* Nom;
    P Slot;
    uint32_t Setter;
    std::function<void()> Appel;
  };
  // The captures written "v = !..." are evaluated once, while the table is built. Each boolean row
  // therefore sends the opposite of the starting value, and sends that same value again on its
  // second call. Reading the set inside the lambda would toggle it at each call, and the second
  // call would write a command too. A new row must likewise send a value that differs from the
  // default.
  const Cas cas[] = {
      {"ICAL.Repertoire", P::pkExportICAL, 0, [&, p = s.ICAL] { p->ModifierRepertoire(salle, "/srv/ks/ICAL/salles"); }},
      {"ICAL.NomFichier", P::pkExportICAL, 1, [&, p = s.ICAL] { p->ModifierNomFichier(salle, "salles"); }},
      {"ICAL.Extension", P::pkExportICAL, 2, [&, p = s.ICAL] { p->ModifierExtension(salle, ".ical"); }},
      {"ICAL.Actif", P::pkExportICAL, 3, [&, p = s.ICAL] { p->ModifierActif(salle, true); }},
      {"ICAL.Frequence", P::pkExportICAL, 4, [&, p = s.ICAL] { p->ModifierFrequence(salle, F::FE_HeureFixe); }},
      {"ICAL.Heure", P::pkExportICAL, 5, [&, p = s.ICAL] { p->ModifierHeure(salle, 0.25); }},
      {"ICAL.Intervalle", P::pkExportICAL, 6, [&, p = s.ICAL] { p->ModifierIntervalle(salle, 3); }},
      {"ICAL.AvecUID", P::pkExportICAL, 7, [&, p = s.ICAL] { p->ModifierNomFichierAvecUID(salle, true); }},
      {"ICAL.AvecCleUnique", P::pkExportICAL, 8, [&, p = s.ICAL] { p->ModifierNomFichierAvecCleUnique(salle, false); }},
      {"Velmara.Repertoire", P::pkExportVelmara, 0, [&, p = s.Velmara] { p->ModifierRepertoire("/srv/ks/Exports/v"); }},
      {"Velmara.Actif", P::pkExportVelmara, 1, [&, p = s.Velmara] { p->ModifierActif(true); }},
      {"Velmara.Frequence", P::pkExportVelmara, 2, [&, p = s.Velmara] { p->ModifierFrequence(F::FE_Enregistrement); }},
      {"Velmara.Heure", P::pkExportVelmara, 3, [&, p = s.Velmara] { p->ModifierHeure(0.25); }},
      {"Velmara.Intervalle", P::pkExportVelmara, 4, [&, p = s.Velmara] { p->ModifierIntervalle(3); }},
      {"Velmara.GestionGroupe", P::pkExportVelmara, 5,
       [&, p = s.Velmara] { p->ModifierGestionGroupe(TypeGestionGroupeExportVersVelmara::GGEP_Suppression); }},
      {"SQL.Repertoire", P::pkExportSQL, 0, [&, p = s.SQL] { p->ModifierRepertoire("/srv/ks/Exports"); }},
      {"SQL.Actif", P::pkExportSQL, 1, [&, p = s.SQL] { p->ModifierActif(true); }},
      {"SQL.Frequence", P::pkExportSQL, 2, [&, p = s.SQL] { p->ModifierFrequence(F::FE_IntervalleRegulier); }},
      {"SQL.Heure", P::pkExportSQL, 3, [&, p = s.SQL] { p->ModifierHeure(0.25); }},
      {"SQL.Intervalle", P::pkExportSQL, 4, [&, p = s.SQL] { p->ModifierIntervalle(3); }},
      {"SQL.Format", P::pkExportSQL, 5, [&, p = s.SQL] { p->ModifierFormat(TypeFormatSpecifiqueSQL::FSSQL_Oracle); }},
      {"SQL.NomFichier", P::pkExportSQL, 6, [&, p = s.SQL] { p->ModifierNomFichier("base.sql"); }},
      {"SQL.Encodage", P::pkExportSQL, 7, [&, p = s.SQL] { p->ModifierEncodage(TypeEncodageFichier::TEF_ANSI); }},
      {"Texte.NomFormat", P::pkExportTexte, 0, [&, p = s.Texte] { p->ModifierNomFormat(salles, "Salles.xml"); }},
      {"Texte.Repertoire", P::pkExportTexte, 1, [&, p = s.Texte] { p->ModifierRepertoire(salles, "/srv/ks/Exports/t/"); }},
      {"Texte.NomFichier", P::pkExportTexte, 2, [&, p = s.Texte] { p->ModifierNomFichier(salles, "salles"); }},
      {"Texte.Extension", P::pkExportTexte, 3, [&, p = s.Texte] { p->ModifierExtension(salles, ".csv"); }},
      {"Texte.Actif", P::pkExportTexte, 4, [&, p = s.Texte] { p->ModifierActif(salles, true); }},
      {"Texte.Frequence", P::pkExportTexte, 5, [&, p = s.Texte] { p->ModifierFrequence(salles, F::FE_HeureFixe); }},
      {"Texte.Heure", P::pkExportTexte, 6, [&, p = s.Texte] { p->ModifierHeure(salles, 0.25); }},
      {"Texte.Intervalle", P::pkExportTexte, 7, [&, p = s.Texte] { p->ModifierIntervalle(salles, 3); }},
      {"ImportSQL.NomFormat", P::pkImportSQL, 0, [&, p = s.ImportSQL] { p->ModifierNomFormat(importSalles, "S.xml"); }},
      {"ImportSQL.Actif", P::pkImportSQL, 1, [&, p = s.ImportSQL] { p->ModifierActif(importSalles, true); }},
      {"ImportSQL.Frequence", P::pkImportSQL, 2,
       [&, p = s.ImportSQL] { p->ModifierFrequence(importSalles, F::FE_HeureFixe); }},
      {"ImportSQL.Heure", P::pkImportSQL, 3, [&, p = s.ImportSQL] { p->ModifierHeure(importSalles, 0.25); }},
      {"ImportSQL.Intervalle", P::pkImportSQL, 4, [&, p = s.ImportSQL] { p->ModifierIntervalle(importSalles, 3); }},
      {"ImportTexte.NomFormat", P::pkImportTexte, 0,
       [&, p = s.ImportTexte] { p->ModifierNomFormat(importSalles, "S.xml"); }},
      {"ImportTexte.Repertoire", P::pkImportTexte, 1,
       [&, p = s.ImportTexte] { p->ModifierRepertoire(importSalles, "/srv/ks/Imports/salles"); }},
      {"ImportTexte.Actif", P::pkImportTexte, 2, [&, p = s.ImportTexte] { p->ModifierActif(importSalles, true); }},
      {"ImportTexte.Frequence", P::pkImportTexte, 3,
       [&, p = s.ImportTexte] { p->ModifierFrequence(importSalles, F::FE_HeureFixe); }},
      {"ImportTexte.Heure", P::pkImportTexte, 4, [&, p = s.ImportTexte] { p->ModifierHeure(importSalles, 0.25); }},
      {"ImportTexte.Intervalle", P::pkImportTexte, 5,
       [&, p = s.ImportTexte] { p->ModifierIntervalle(importSalles, 3); }},
      {"Sauvegarde.Active", P::pkSauvegarde, 0,
       [&, p = s.Sauvegarde, v = !sauvegarde.GetSauvegardeActive()] { p->ModifierSauvegardeActive(false, v); }},
      {"Sauvegarde.Frequence", P::pkSauvegarde, 1, [&, p = s.Sauvegarde] { p->ModifierFrequenceSauvegarde(false, 4); }},
      {"Sauvegarde.Repertoire", P::pkSauvegarde, 2,
       [&, p = s.Sauvegarde] { p->ModifierRepertoireSauvegarde(false, "/srv/ks/Sauvegardes/jour"); }},
      {"Sauvegarde.Compteur", P::pkSauvegarde, 3,
       [&, p = s.Sauvegarde] { p->ModifierCompteurDerniereSauvegarde(false, 3); }},
      {"Sauvegarde.Date", P::pkSauvegarde, 4, [&, p = s.Sauvegarde] { p->ModifierDateDerniereSauvegarde(false, 45000.5); }},
      {"Monoposte.Active", P::pkSauvegardeMonoposte, 0,
       [&, p = s.Sauvegarde, v = !monoposte.GetSauvegardeActive()] { p->ModifierSauvegardeActive(true, v); }},
      {"Monoposte.Repertoire", P::pkSauvegardeMonoposte, 2,
       [&, p = s.Sauvegarde] { p->ModifierRepertoireSauvegarde(true, "/srv/ks/SauvegardesMonoposte/poste"); }},
      {"Archivage.Actif", P::pkArchivage, 0,
       [&, p = s.Archivage, v = !archivage.GetArchivageActif()] { p->ModifierArchivageActif(false, v); }},
      {"Archivage.Options", P::pkArchivage, 1, [&, p = s.Archivage] { p->ModifierOptionsArchivage(false, options); }},
      {"Archivage.Heure", P::pkArchivage, 2, [&, p = s.Archivage] { p->ModifierHeureArchivage(false, 0.25); }},
      {"Archivage.NombreMax", P::pkArchivage, 3, [&, p = s.Archivage] { p->ModifierNombreArchivesMax(false, 30); }},
      {"Archivage.Repertoire", P::pkArchivage, 4,
       [&, p = s.Archivage] { p->ModifierRepertoireArchivage(false, "/srv/ks/Archives/annee"); }},
      {"Archivage.DateProchain", P::pkArchivage, 5,
       [&, p = s.Archivage] { p->ModifierDateProchainArchivage(false, 45001.25); }},
      {"Archivage.AvecPhoto", P::pkArchivage, 6,
       [&, p = s.Archivage, v = !archivage.GetAvecPhoto()] { p->ModifierAvecPhoto(false, v); }},
      {"Archivage.AvecDocJoint", P::pkArchivage, 7,
       [&, p = s.Archivage, v = !archivage.GetAvecDocJoint()] { p->ModifierAvecDocJoint(false, v); }},
      {"Archivage.AvecLettreType", P::pkArchivage, 8,
       [&, p = s.Archivage, v = !archivage.GetAvecLettreType()] { p->ModifierAvecLettreType(false, v); }},
      {"Configuration.Lien", P::pkConfiguration, 0,
       [&, p = s.Configuration, v = !configuration.GetLienSelonElevesAutresClasses()] {
         // v is already the opposite of the value the set held when the table was built, so the
         // first call changes it and the repeated one does not.
         p->ModifierLienSelonElevesAutresClasses(v);
       }},
      {"Configuration.Modules", P::pkConfiguration, 1,
       [&, p = s.Configuration, v = !configuration.GetModulesEtCursusActives()] {
         p->ModifierActivationModuleEtCursus(v);
       }},
      {"Configuration.Suivi", P::pkConfiguration, 2,
       [&, p = s.Configuration, v = !configuration.GetSuiviModificationPageHTML()] {
         p->ModifierSuiviModificationPageHTML(v);
       }},
      {"Configuration.CFA", P::pkConfiguration, 3,
       [&, p = s.Configuration, v = !configuration.GetCFAActive()] { p->ModifierActivationCFA(v); }},
      {"Configuration.FichierHTML", P::pkConfiguration, 5,
       [&, p = s.Configuration] { p->ModifierFichierRacineHTML("accueil.html"); }},
      {"Configuration.Effectif", P::pkConfiguration, 7,
       [&, p = s.Configuration, v = !configuration.GetGestionEffectif()] { p->ModifierGestionEffectif(v); }},
      {"Configuration.Trace", P::pkConfiguration, 8,
       [&, p = s.Configuration, v = !configuration.GetConserverTrace()] { p->ModifierConserverTrace(v); }},
      {"Configuration.Jours", P::pkConfiguration, 9, [&, p = s.Configuration] { p->ModifierJoursConservationJournal(40); }},
      {"Configuration.Indicatif", P::pkConfiguration, 10, [&, p = s.Configuration] { p->ModifierIndicatifSMSDefaut("41"); }},
      {"Configuration.Stages", P::pkConfiguration, 11,
       [&, p = s.Configuration, v = !configuration.GetGestionDesStages()] { p->ModifierGestionDesStages(v); }},
      {"Configuration.Devise", P::pkConfiguration, 12,
       [&, p = s.Configuration] { p->ModifierDeviseCoutHoraire(TypeDevise::DCH_FrancSuisse); }},
      {"Configuration.GenreLibelle", P::pkConfiguration, 13,
       [&, p = s.Configuration, v = configuration.GetGenreLibelleGrille() == TypeGenreLibelleGrille::glg_Horaire
                                         ? TypeGenreLibelleGrille::glg_Sequence
                                         : TypeGenreLibelleGrille::glg_Horaire] { p->ModifierGenreLibelleGrille(v); }},
      {"Configuration.Taille", P::pkConfiguration, 14,
       [&, p = s.Configuration] { p->ModifierTailleMaximalePieceJointe(1234); }},
      {"Traduction.AvecRemplacement", P::pkModificationTraduction, 0,
       [&, p = s.Traduction, v = !traduction.GetAvecRemplacement()] { p->ModifierAvecRemplacement(v); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Taken again for each row, because the commands of the earlier rows stay recorded. For the
    // first row the total goes from 0 to 1 and stays at 1 after the second call; the next row
    // starts from 1.
    const std::size_t total = s.TotalCommandes();
    ASSERT_EQ(MessageDe(c.Appel), "pas d'exception");
    // An assertion that stops the test, since the next line reads the last recorded command and
    // needs one to exist. Together they check that one command was written in all and that the
    // last one of the expected set bears the expected number.
    ASSERT_EQ(s.TotalCommandes(), total + 1) << "one command for a changed value";
    EXPECT_EQ(s.Cote.Modifications(c.Slot).back().Numero, c.Setter);
    // The very same closure runs a second time, so its arguments are identical. What is tested is
    // the comparison with the value in place, which has to come before any command is recorded.
    ASSERT_EQ(MessageDe(c.Appel), "pas d'exception");
    EXPECT_EQ(s.TotalCommandes(), total + 1) << "nothing for the same value";
  }
}

// A kind's setting changes that kind's group alone.
TEST(ServicesReglages, UnGenreNeChangeQueSonGroupe) {
  StandReglages s;
  auto& ical = s.Jeu<IParametresExportICALRW>(P::pkExportICAL);
  // The starting state matters here: the activation is off by default for every kind, so one
  // switched-on kind is enough to reveal a write that reached a neighbour.
  s.ICAL->ModifierActif(TypeGenreRessourceImp::SalleImp, true);
  // The null pointer carries only the enumeration's type to NombreValeursEnum and is not
  // dereferenced. The loop covers the whole enumeration, so a value added to it later is checked
  // without touching this test.
  for (std::size_t g = 0; g < NombreValeursEnum(static_cast<TypeGenreRessourceImp*>(nullptr)); ++g)
    EXPECT_EQ(ical.GetActif(TypeGenreRessourceImp(g)), TypeGenreRessourceImp(g) == TypeGenreRessourceImp::SalleImp)
        << g;
}

// ModifierParametres sets the descriptive values, then the hour, the
// interval, the frequency, the activation last; all unchanged: no command.
TEST(ServicesReglages, ModifierParametresActiveEnDernierEtNEcritRienQuandToutEstInchange) {
  StandReglages s;
  const auto salle = TypeGenreRessourceImp::SalleImp;
  // Each argument differs from the default of its setting, which is why the first call writes nine
  // commands for nine settings. The last one is false for the same reason: the unique key in the
  // file name is on by default.
  auto appeler = [&] {
    s.ICAL->ModifierParametres(salle, "/srv/ks/ICAL/salles", "salles", ".ical", true, F::FE_IntervalleRegulier, 0.25, 3,
                               true, false);
  };
  // Forgets what was heard before, so that the list compared below holds the announcements of this
  // one call.
  s.Cote.evenements.Recus.clear();
  appeler();
  const QString p = QStringLiteral("TParametresExportICAL/ApresModification/");
  EXPECT_EQ(s.Cote.evenements.Recus,
            (QStringList{p + "REPERTOIRE", p + "NOMFICHIER", p + "EXTENSION", p + "NOMFICHIERAVECUID",
                         p + "NOMFICHIERAVECCLEUNIQUE", p + "HEURE", p + "INTERVALLE", p + "FREQUENCE", p + "ACTIF"}));
  // The same order as the events, told by setter numbers: 0, 1, 2 for folder, name and extension,
  // 7 and 8 for the two name options, 5 the hour, 6 the interval, 4 the frequency, 3 the
  // activation. Whoever hears the activation therefore finds the schedule already in place; with
  // the activation first he would read the old hour and frequency.
  EXPECT_EQ(s.Numeros(P::pkExportICAL), (std::vector<uint32_t>{0, 1, 2, 7, 8, 5, 6, 4, 3}));
  appeler();
  // Nine is the count left by the first call; the second one, with identical arguments, adds none.
  EXPECT_EQ(s.Commandes(P::pkExportICAL), 9u);

  // The same order for the others: the activation last.
  s.Texte->ModifierParametres(TypeExportAsciiAutomatique::teaStage, "S.xml", "/srv/ks/Exports", "stages", ".csv", true,
                              F::FE_HeureFixe, 0.5, 2);
  // The numbering differs from one set to another. Here 6 is the hour, 7 the interval, 5 the
  // frequency and 4 the activation, so the sequence ends as it does for ICAL although the figures
  // are not the same.
  EXPECT_EQ(s.Numeros(P::pkExportTexte), (std::vector<uint32_t>{0, 1, 2, 3, 6, 7, 5, 4}));
  s.ImportTexte->ModifierParametres(TypeImportAsciiAutomatique::tiaStage, "S.xml", "/srv/ks/Imports", true,
                                    F::FE_HeureFixe, 0.5, 2);
  EXPECT_EQ(s.Numeros(P::pkImportTexte), (std::vector<uint32_t>{0, 1, 4, 5, 3, 2}));
  s.SQL->ModifierParametres("/srv/ks/Exports", true, F::FE_HeureFixe, 0.5, 2, TypeFormatSpecifiqueSQL::FSSQL_MySQL,
                            "b.sql", TypeEncodageFichier::TEF_Unicode);
  // The format, the file name and the encoding (5, 6, 7) come right after the folder and before
  // the hour, interval and frequency (3, 4, 2). The activation, number 1, still closes the
  // sequence.
  EXPECT_EQ(s.Numeros(P::pkExportSQL), (std::vector<uint32_t>{0, 5, 6, 7, 3, 4, 2, 1}));
}

// Folders and names a client sends: a folder under a root of its kind (or
// unchanged, or empty) and a bare file name pass; anything else is refused
// with the set, its commands and its events as they were, also when the
// refused value comes with sound ones in ModifierParametres.
TEST(ServicesReglages, DossiersEtNomsHorsDesRacinesRefusesSansRienChanger) {
  StandReglages s;
  // Adds a second root for the exports, beside those taken from the folder of the base. It is
  // written with a final separator while a row below sends "/data/exports" without one and expects
  // it to pass: the separator must not count in the comparison.
  s.Repertoires.Gestionnaire->Repertoires.insert(cClefRepertoireExports, QStringLiteral("/data/exports/"));
  const auto salle = TypeGenreRessourceImp::SalleImp;
  struct Cas {
    const char* Nom;
    std::function<void()> Appel;
    bool Accepte;
  };
  // The refused folders each aim at one shortcut of a path check. "/srv/ks/ExportsBis" begins with
  // the text of a root without being under it, so comparing plain prefixes would let it in.
  // "/srv/ks/Exports/../../etc" also begins with a root but resolves to "/srv/etc".
  // "/srv/ks/Exports" is a root for exports and must still be refused to an import. The rows run
  // in order, and the two accepted SQL folders leave "/data/exports/sql" in the set, which the end
  // of the test relies on.
  const Cas cas[] = {
      {"sous la racine des exports", [&] { s.ICAL->ModifierRepertoire(salle, "/srv/ks/Exports/a/b"); }, true},
      {"racine du gestionnaire", [&] { s.SQL->ModifierRepertoire("/data/exports"); }, true},
      {"sous la racine du gestionnaire", [&] { s.SQL->ModifierRepertoire("/data/exports/sql"); }, true},
      {"vide", [&] { s.Velmara->ModifierRepertoire(""); }, true},
      {"dossier de la base", [&] { s.ICAL->ModifierRepertoire(salle, "/srv/ks"); }, false},
      {"ailleurs", [&] { s.ICAL->ModifierRepertoire(salle, "/etc"); }, false},
      {"relatif", [&] { s.ICAL->ModifierRepertoire(salle, "Exports"); }, false},
      {"remontee", [&] { s.ICAL->ModifierRepertoire(salle, "/srv/ks/Exports/../../etc"); }, false},
      {"voisin de la racine", [&] { s.ICAL->ModifierRepertoire(salle, "/srv/ks/ExportsBis"); }, false},
      {"Windows", [&] { s.ICAL->ModifierRepertoire(salle, "C:\\Exports"); }, false},
      {"racine d'un autre genre", [&] { s.ImportTexte->ModifierRepertoire(TypeImportAsciiAutomatique::tiaSalle,
                                                                         "/srv/ks/Exports"); }, false},
      {"sauvegarde hors racine", [&] { s.Sauvegarde->ModifierRepertoireSauvegarde(false, "/tmp"); }, false},
      {"archive dans les sauvegardes", [&] { s.Archivage->ModifierRepertoireArchivage(false, "/srv/ks/Sauvegardes"); },
       false},
      {"nom avec dossier", [&] { s.ICAL->ModifierNomFichier(salle, "../Lycee.kal"); }, false},
      {"nom absolu", [&] { s.SQL->ModifierNomFichier("/srv/ks/Lycee.kal"); }, false},
      {"extension avec separateur", [&] { s.Texte->ModifierExtension(TypeExportAsciiAutomatique::teaSalle, ".csv/x"); },
       false},
      {"format remontant", [&] { s.ImportSQL->ModifierNomFormat(TypeImportAsciiAutomatique::tiaSalle, ".."); }, false},
      {"fichier HTML avec dossier", [&] { s.Configuration->ModifierFichierRacineHTML("web/index.html"); }, false},
      {"ModifierParametres avec un dossier refuse",
       [&] {
         // The refused folder comes with a sound name and an activation. All the values must be
         // checked before the first one is written, otherwise a part of them would stay in the set
         // after the exception.
         s.ICAL->ModifierParametres(salle, "/etc", "salles", ".ical", true, F::FE_HeureFixe, 0.25, 3, true, false);
       },
       false},
      {"ModifierParametres de sauvegarde avec un dossier refuse",
       [&] { s.Sauvegarde->ModifierParametres(false, false, 2, "/home", 1, 45000.0); }, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const std::size_t total = s.TotalCommandes();
    const qsizetype evenements = s.Cote.evenements.Recus.size();
    QString classe;
    const QString message = MessageDe(c.Appel, &classe);
    // An accepted row is checked by the absence of an exception alone. Its counts are not
    // compared, since a value may or may not differ from the one in place.
    if (c.Accepte) {
      EXPECT_EQ(message, "pas d'exception");
      continue;
    }
    // The class is compared rather than the message, which is printed if the comparison fails;
    // "pas d'exception" there tells that the value was let through.
    EXPECT_EQ(classe, "ENomFichierRefuse") << message.toStdString();
    EXPECT_EQ(s.TotalCommandes(), total);
    // Events are counted beside the commands: a value set and then put back could leave the set as
    // it was and would still have been announced.
    EXPECT_EQ(s.Cote.evenements.Recus.size(), evenements);
  }
  // Both settings are still at their defaults. Two refused rows tried to give this kind a file
  // name, one of them with the activation too, so a partial write would be seen here.
  EXPECT_TRUE(s.Jeu<IParametresExportICALRW>(P::pkExportICAL).GetNomFichier(salle).isEmpty());
  EXPECT_FALSE(s.Jeu<IParametresExportICALRW>(P::pkExportICAL).GetActif(salle));

  // A folder the set already holds passes unchanged, wherever it is (an
  // older base's folder sent back as it is).
  s.Cote.persistances.at(P::pkExportSQL)->Fichier.clear();
  // The set holds this very folder since the third accepted row of the table, so the call sends
  // back the current value. The base's file name has just been emptied for this set, and the
  // folder manager still has its root for the exports.
  s.SQL->ModifierRepertoire("/data/exports/sql");
  // The manager's root goes too. The next call can then pass only because its folder equals the
  // one the set holds; a check that looked at the roots alone would refuse it.
  s.Repertoires.Gestionnaire->Repertoires.clear();
  EXPECT_EQ(MessageDe([&] { s.SQL->ModifierParametres("/data/exports/sql", true, F::FE_HeureFixe, 0.5, 2,
                                                      TypeFormatSpecifiqueSQL::FSSQL_Aucun, "b.sql",
                                                      TypeEncodageFichier::TEF_Utf8); }),
            "pas d'exception");
  // The activation is the last value written by ModifierParametres, so finding it on shows that
  // the whole call was carried out and did not stop at the unchanged folder.
  EXPECT_TRUE(s.Jeu<IParametresExportSQLRW>(P::pkExportSQL).GetActif());
}

// Values outside their range or enumeration: ERangeError, nothing set.
TEST(ServicesReglages, ValeursHorsLimitesRefuseesSansRienChanger) {
  StandReglages s;
  const auto salle = TypeGenreRessourceImp::SalleImp;
  // NaN gives false in every ordered comparison. A test written as "below 0 or at least 1" would
  // let it through, so the range has to be checked in the positive form or NaN looked for apart.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    const char* Nom;
    std::function<void()> Appel;
  };
  // An hour is a fraction of a day: 0.25 is six o'clock and 1.0 is already midnight of the next
  // day, so the range is from 0 included to 1 excluded. For the archives kept, 0 and 31 are
  // refused here while 30 passes in the table of the setters. The enumeration rows cast a number
  // with no matching value, as a client could send one over the network.
  const Cas cas[] = {
      {"genre hors enumeration", [&] { s.ICAL->ModifierActif(TypeGenreRessourceImp(19), true); }},
      {"genre de texte hors enumeration",
       [&] { s.Texte->ModifierActif(TypeExportAsciiAutomatique(16), true); }},
      {"genre d'import hors enumeration",
       [&] { s.ImportSQL->ModifierActif(TypeImportAsciiAutomatique(200), true); }},
      {"frequence hors enumeration", [&] { s.Velmara->ModifierFrequence(F(4)); }},
      {"heure d'un jour suivant", [&] { s.ICAL->ModifierHeure(salle, 1.0); }},
      {"heure negative", [&] { s.SQL->ModifierHeure(-0.1); }},
      {"heure NaN", [&] { s.Archivage->ModifierHeureArchivage(false, nan); }},
      {"intervalle nul", [&] { s.ImportTexte->ModifierIntervalle(TypeImportAsciiAutomatique::tiaSalle, 0); }},
      {"intervalle negatif", [&] { s.Velmara->ModifierIntervalle(-5); }},
      {"format SQL hors enumeration", [&] { s.SQL->ModifierFormat(TypeFormatSpecifiqueSQL(3)); }},
      {"encodage hors enumeration", [&] { s.SQL->ModifierEncodage(TypeEncodageFichier(9)); }},
      {"aucune archive gardee", [&] { s.Archivage->ModifierNombreArchivesMax(false, 0); }},
      {"trop d'archives", [&] { s.Archivage->ModifierNombreArchivesMax(false, 31); }},
      {"date negative", [&] { s.Sauvegarde->ModifierDateDerniereSauvegarde(false, -1); }},
      {"date infinie", [&] { s.Archivage->ModifierDateProchainArchivage(false, HUGE_VAL); }},
      {"taille negative", [&] { s.Configuration->ModifierTailleMaximalePieceJointe(-1); }},
      {"devise hors enumeration", [&] { s.Configuration->ModifierDeviseCoutHoraire(TypeDevise(5)); }},
      {"ModifierParametres avec une heure hors du jour",
       [&] {
         // Only the hour is wrong, at 1.5 days. The name, the extension and the activation beside
         // it are acceptable and must not be written either.
         s.ICAL->ModifierParametres(salle, "", "salles", ".ical", true, F::FE_HeureFixe, 1.5, 3, true, false);
       }},
      {"ModifierParametres d'archivage avec 0 archive",
       [&] { s.Archivage->ModifierParametres(false, true, {}, 0.25, 0, "", 45000.0, true, true, true); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const std::size_t total = s.TotalCommandes();
    QString classe;
    EXPECT_EQ(MessageDe(c.Appel, &classe), "Valeur hors limites");
    EXPECT_EQ(classe, "ERangeError");
    // No row of this table may write, so the total does not move from one row to the next.
    EXPECT_EQ(s.TotalCommandes(), total);
  }
  // 15 is the default number of archives kept. Three rows tried to replace it, two through its own
  // setter and one through ModifierParametres.
  EXPECT_EQ(s.Jeu<IParametresArchivageRW>(P::pkArchivage).GetNombreArchivesMax(), 15);
}

// The settings of the automatic tasks need an administrator of the data
// server (or the server's own work); the configuration needs no right.
TEST(ServicesReglages, LesTachesAutomatiquesDemandentUnAdministrateur) {
  StandReglages s;
  const auto salle = TypeGenreRessourceImp::SalleImp;
  // Each call changes a default value, so that once the rights are there it writes exactly one
  // command; the count at the end of the test depends on it. A call added here must do the same.
  const std::function<void()> appels[] = {
      [&] { s.ICAL->ModifierActif(salle, true); },
      [&] { s.Velmara->ModifierActif(true); },
      [&] { s.SQL->ModifierActif(true); },
      [&] { s.Texte->ModifierActif(TypeExportAsciiAutomatique::teaSalle, true); },
      [&] { s.ImportSQL->ModifierActif(TypeImportAsciiAutomatique::tiaSalle, true); },
      [&] { s.ImportTexte->ModifierActif(TypeImportAsciiAutomatique::tiaSalle, true); },
      [&] { s.Sauvegarde->ModifierFrequenceSauvegarde(false, 6); },
      [&] { s.Sauvegarde->ModifierRepertoireSauvegarde(true, "/srv/ks/SauvegardesMonoposte/x"); },
      [&] { s.Archivage->ModifierNombreArchivesMax(false, 3); },
  };
  // The other tests of this stand connect no user, and their calls pass as the server's own work.
  // Connecting one is what makes the rights count.
  s.ConnecterPlanning();
  for (const auto& appel : appels) EXPECT_EQ(MessageDe(appel), cDroitsInsuffisants);
  // The refusal has to come before the write: the exception alone would not show that the sets
  // were left untouched.
  EXPECT_EQ(s.TotalCommandes(), 0u);
  // No right is asked by the configuration.
  s.Configuration->ModifierTailleMaximalePieceJointe(77);
  // The same user who was refused nine times writes here, which shows that the refusals depend on
  // the service called and not on the connection.
  EXPECT_EQ(s.TotalCommandes(), 1u);

  s.ConnecterAdministrateur();
  for (const auto& appel : appels) EXPECT_EQ(MessageDe(appel), "pas d'exception");
  // One command from the configuration and one from each of the nine calls, ten in all. The same
  // closures are used as for the refusals, so nothing but the connected user has changed.
  EXPECT_EQ(s.TotalCommandes(), 1u + std::size(appels));
}

// AMonoposte chooses the backup set; the archives have none of their own.
TEST(ServicesReglages, MonoposteChoisitLeJeuDeSauvegardeEtEstRefusePourLesArchives) {
  StandReglages s;
  auto& serveur = s.Jeu<IParametresSauvegardeRW>(P::pkSauvegarde);
  auto& monoposte = s.Jeu<IParametresSauvegardeRW>(P::pkSauvegardeMonoposte);
  // The first argument selects the set. The server's set must keep its default frequency of 24
  // while the other one takes 3, and the call with false further down checks the opposite
  // direction.
  s.Sauvegarde->ModifierFrequenceSauvegarde(true, 3);
  EXPECT_EQ(monoposte.GetFrequenceSauvegarde(), 3);
  EXPECT_EQ(serveur.GetFrequenceSauvegarde(), 24);
  s.Sauvegarde->ModifierParametres(false, true, 6, "/srv/ks/Sauvegardes", 2, 45010.5);
  EXPECT_EQ(serveur.GetFrequenceSauvegarde(), 6);
  EXPECT_EQ(serveur.GetCompteurDerniereSauvegarde(), 2);
  EXPECT_EQ(monoposte.GetFrequenceSauvegarde(), 3);
  EXPECT_EQ(monoposte.GetCompteurDerniereSauvegarde(), 0);

  const std::size_t total = s.TotalCommandes();
  for (const std::function<void()>& appel : std::initializer_list<std::function<void()>>{
           [&] { s.Archivage->ModifierArchivageActif(true, false); },
           [&] { s.Archivage->ModifierParametres(true, false, {}, 0.25, 4, "", 45000.0, false, false, false); }}) {
    // The result is taken out of the exception because it is examined after the handler. If the
    // call raises nothing it stays null, the dynamic_cast gives null and the expectation fails, so
    // a missing refusal is caught as well.
    Ptr<IResultat> refus;
    try {
      appel();
    } catch (const EResultat& e) {
      refus = e.ResultatPorte();
    }
    EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(refus.get()));
  }
  EXPECT_EQ(s.TotalCommandes(), total);
  s.Archivage->ModifierParametres(false, false, {}, 0.25, 4, "/srv/ks/Archives/x", 45000.0, true, false, true);
  // Number 7, the attached documents, is missing because false is already its value; the eight
  // others change. Unlike the exports and imports, the archiving writes its activation first, so
  // this order must not be aligned with theirs without changing the expected list.
  EXPECT_EQ(s.Numeros(P::pkArchivage), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 8}));
}

// Records the initial rows asked of a table.
class TGestionnaireInitiauxReglagesEssai : public TGestionnaireArticlesInitiaux {
  KS_CLASSE(TGestionnaireInitiauxReglagesEssai, TGestionnaireArticlesInitiaux)
 public:
  // The journal belongs to the test and is shared by several recorders; only its address is kept,
  // so it must exist for as long as rows may be requested. The name tells the entries of the two
  // tables apart.
  TGestionnaireInitiauxReglagesEssai(QStringList* AJournal, QString ANom)
      : FJournal(AJournal), FNom(std::move(ANom)) {}
  // Creates no row and ignores its argument: what matters to the test is that the request came,
  // and in which order.
  void CreerArticlesInitiaux(bool) override { FJournal->append(FNom); }

 private:
  QStringList* FJournal;
  QString FNom;
};

// Writes "cache" at each request to refresh the occupation cache.
class TAbonneCacheOccupationEssai : public TObjetInterfacable, public virtual INotifCacheOccupationRessources {
  KS_CLASSE(TAbonneCacheOccupationEssai, TObjetInterfacable)
  KS_INTERFACES(INotifCacheOccupationRessources)
 public:
  explicit TAbonneCacheOccupationEssai(QStringList* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  // Writes to the same list as the recorders of initial rows, which makes the order between rows
  // and cache visible in a single comparison.
  void CacheOccupationAMettreAjour() override { FJournal->append(QStringLiteral("cache")); }

 private:
  QStringList* FJournal;
};

// The configuration's own consequences.
TEST(ServicesReglages, ConfigurationStagesCFAEtIndicatif) {
  StandReglages s;
  auto& jeu = s.Jeu<IParametresConfigurationRW>(P::pkConfiguration);
  QStringList journal;
  // The Ptr made here ends with the statement, so the base has to keep its own reference to the
  // recorder. The entry found later in the journal shows that it does.
  s.Cote.base->DeclarerGestionnaireArticlesInitiaux(
      TXiFamille::Class(), Nouveau<TGestionnaireInitiauxReglagesEssai>(&journal, QStringLiteral("familles")).get());
  s.Cote.base->DeclarerGestionnaireArticlesInitiaux(
      TXiSousFamille::Class(),
      Nouveau<TGestionnaireInitiauxReglagesEssai>(&journal, QStringLiteral("sous-familles")).get());
  Ptr<TAbonneCacheOccupationEssai> abonne = Nouveau<TAbonneCacheOccupationEssai>(&journal);
  s.Cote.base->GestionnaireInvocateurs()->GetInvocateurMultiple<INotifCacheOccupationRessources>()->Abonner(
      Ptr<IInterface>(abonne->AsIInterface()));

  // Management by students off also turns internships off: two commands, two announcements.
  s.Configuration->ModifierGestionParEleves(true);
  s.Configuration->ModifierGestionDesStages(true);
  // Marks the end of the preparation. Switching both settings on may have written commands of its
  // own, and the comparison below starts after them.
  const std::size_t avant = s.Commandes(P::pkConfiguration);
  s.Cote.evenements.Recus.clear();
  s.Configuration->ModifierGestionParEleves(false);
  const std::vector<uint32_t> numeros = s.Numeros(P::pkConfiguration);
  // Keeps what the last call added: 6 for the management by students, then 11 for the internships.
  // The internships had to be switched on before, otherwise the second command would not exist.
  EXPECT_EQ(std::vector<uint32_t>(numeros.begin() + std::ptrdiff_t(avant), numeros.end()),
            (std::vector<uint32_t>{6, 11}));
  EXPECT_EQ(s.Cote.evenements.Recus, (QStringList{"TParametresConfiguration/ApresModification/GESTELEVES",
                                                  "TParametresConfiguration/ApresModification/GESTSTAGES"}));
  EXPECT_FALSE(jeu.GetGestionDesStages());
  // On again: internships stay as they are.
  s.Configuration->ModifierGestionParEleves(true);
  // The link works in one direction. The earlier state of the internships is not remembered, so an
  // administrator has to switch them on again himself.
  EXPECT_FALSE(jeu.GetGestionDesStages());

  // The apprenticeship mode: rows when it is on (already on too), the cache in every case.
  s.Configuration->ModifierActivationCFA(true);
  // The rows are asked for before the cache is refreshed, families before sub-families. A refresh
  // requested first would run without the rows that the mode needs.
  EXPECT_EQ(journal, (QStringList{"familles", "sous-familles", "cache"}));
  journal.clear();
  const std::size_t total = s.TotalCommandes();
  s.Configuration->ModifierActivationCFA(true);
  // The value is unchanged, so no command is written, yet the rows and the cache are requested
  // again. The comparison that spares the command must therefore not return early and skip the
  // consequences.
  EXPECT_EQ(s.TotalCommandes(), total);
  EXPECT_EQ(journal, (QStringList{"familles", "sous-familles", "cache"}));
  journal.clear();
  s.Configuration->ModifierActivationCFA(false);
  // Switching the mode off asks for no row, but the occupation has to be computed again all the
  // same.
  EXPECT_EQ(journal, QStringList{"cache"});
  EXPECT_FALSE(jeu.GetCFAActive());

  s.Configuration->ModifierIndicatifSMSDefaut(" +33 ");
  // The blanks and the plus sign are removed before the value is kept, so " +33 " becomes "33".
  EXPECT_EQ(jeu.GetIndicatifSMSDefaut(), "33");
  // No journal in this base: nothing to delete, no error.
  EXPECT_EQ(MessageDe([&] { s.Configuration->SupprimerLesJournauxInutiles(); }), "pas d'exception");
}

// --- publication, URLs, interface texts (the proxy list of a planning base) --------------

// Counts the notifications of changed interface texts.
class TAbonneTraductionEssai : public TObjetInterfacable, public virtual INotifieurModificationTraduction {
  KS_CLASSE(TAbonneTraductionEssai, TObjetInterfacable)
  KS_INTERFACES(INotifieurModificationTraduction)
 public:
  TAbonneTraductionEssai() : TObjetInterfacable(true) {}
  // Counts calls and not texts, which is how a test can tell one notification for a whole batch
  // from one for each pair.
  void ApresModificationsTraduction() override { ++Notifications; }
  int32_t Notifications = 0;
};

// The publication service over a real table, obtained through the stand's proxy list. Stand is
// declared first because the table reference and the service are both taken from it.
struct StandPublication {
  test::TStandServicesKS Stand;
  TXiPublicationSurInternet& Table = *Stand.Base->XiPublicationSurInternet();
  Ptr<IServicePublicationSurInternet> Service = Stand.Local<IServicePublicationSurInternet>();
  StandPublication() { Stand.Journaliser(&Table, QStringLiteral("pub")); }
  // Makes a row and returns its number, then empties the journal so that the entry of the creation
  // does not mix with those of the tested call. A test that needs the trace of the creation itself
  // cannot use this helper.
  uint32_t Creer(const QString& AValeur) {
    uint32_t numero = 0;
    Service->Creer(0, QStringLiteral("Variable"), 0, AValeur, TypeHttpVariable::TypeHttpString, numero, false, false);
    Stand.Journal.clear();
    return numero;
  }
};

// The value and its default, the published flag; nothing written when
// nothing changes.
TEST(ServicesReglages, PublicationValeurDefautEtPublie) {
  StandPublication s;
  const uint32_t n = s.Creer(QStringLiteral("a"));
  // At creation the value also becomes the default, which is the starting point of the table
  // below.
  EXPECT_EQ(s.Table.Lire(n).ValeurParDefaut, "a");
  struct Cas {
    QString Valeur;
    bool Modifie;
    QString ValeurAttendue, DefautAttendu;
    bool Ecrit;
  };
  // The rows follow on from each other, from value "a" and default "a". The first gives "x" over
  // "a", the second finds nothing to change. The third sends the same "x" as the program's own
  // value, so the default and the flag change and a write is expected although the value does not
  // move. The fourth replaces both. Reordering the rows would make their expectations wrong.
  const Cas cas[] = {
      {"x", true, "x", "a", true},    // a user's change keeps the default
      {"x", true, "x", "a", false},   // the same: nothing written
      {"x", false, "x", "x", true},   // the program's value: the default too
      {"y", false, "y", "y", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Valeur.toStdString() + (c.Modifie ? " modifie" : ""));
    s.Stand.Journal.clear();
    s.Service->ModifierValeur(n, c.Valeur, c.Modifie);
    EXPECT_EQ(s.Table.Lire(n).Valeur, c.ValeurAttendue);
    EXPECT_EQ(s.Table.Lire(n).ValeurParDefaut, c.DefautAttendu);
    EXPECT_EQ(bool(s.Table.Lire(n).Modifie), c.Modifie);
    // The list is compared whole: one entry for the row when something changes, even if the value,
    // the default and the flag all do, and none otherwise.
    EXPECT_EQ(s.Stand.Journal, c.Ecrit ? QStringList{"pub~" + QString::number(n)} : QStringList{});
  }
  // The same published state with another flag changes nothing.
  s.Stand.Journal.clear();
  // The row is not published yet, so the state asked for is the present one. The flag sent with it
  // differs from the stored one and must be ignored, not written alone.
  s.Service->ModifierPublie(n, false, true);
  EXPECT_FALSE(bool(s.Table.Lire(n).Modifie));
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  s.Service->ModifierPublie(n, true, true);
  EXPECT_TRUE(bool(s.Table.Lire(n).Publie));
  EXPECT_TRUE(bool(s.Table.Lire(n).Modifie));
  s.Service->ModifierIndice(n, 4);
  EXPECT_EQ(s.Table.Lire(n).Indice, 4u);
  s.Service->Supprimer(n);
  EXPECT_FALSE(s.Table.ArticleExiste(n));
  QString classe;
  MessageDe([&] { s.Service->ModifierValeur(n, "z", true); }, &classe);
  // The row has just been deleted: changing it raises an exception and does not create it again.
  EXPECT_EQ(classe, "EExceptionArticleInexistant");
}

// The publication's settings (the passwords' length among them) need an
// administrator of the data server, or the server's own work.
TEST(ServicesReglages, PublicationDemandeUnAdministrateur) {
  StandPublication s;
  // Created before any user is connected, so the row exists without the rights that the rest of
  // the test withholds.
  const uint32_t n = s.Creer(QStringLiteral("8"));
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ServiceWeb, Droit::ModifierProf}));
  uint32_t cree = 0;
  for (const std::function<void()>& appel : std::initializer_list<std::function<void()>>{
           [&] { s.Service->ModifierValeur(n, "4", true); },
           [&] { s.Service->ModifierPublie(n, true, true); },
           [&] { s.Service->ModifierIndice(n, 2); },
           [&] { s.Service->Supprimer(n); },
           [&] { s.Service->Creer(0, "V", 0, "1", TypeHttpVariable::TypeHttpString, cree, false, false); }})
    EXPECT_EQ(MessageDe([&] { s.Stand.AppelDistant(appel); }), cDroitsInsuffisants);
  // The journal was emptied by the creation, so a single write from any of the five refused calls
  // would appear here.
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  EXPECT_EQ(s.Table.Lire(n).Valeur, "8");
  s.Stand.Base.Gestion->ConnecterAvecProfil(8, GA_Admin);
  s.Stand.Base.Gestion->Utilisateurs->Administrateurs = {8};
  s.Stand.AppelDistant([&] { s.Service->ModifierValeur(n, "4", true); });
  EXPECT_EQ(s.Table.Lire(n).Valeur, "4");
}

// The base's load brings the publication tree up to date through the real
// service of its proxy list (the server's own work).
TEST(ServicesReglages, LArbreDePublicationSeFaitParLeService) {
  StandPublication s;
  TGestionnaireArticlesInitiauxPublicationSurInternet(s.Stand.Base.Base.get(), {12, 0, 1, 0}).CreerArticlesInitiaux(false);
  // The table starts empty in this stand; the threshold leaves room for entries added to the tree
  // and still catches one that was cut short.
  EXPECT_GT(s.Table.NombreArticles(), 1000);
  const int32_t nombre = s.Table.NombreArticles();
  s.Stand.Journal.clear();
  // The second load runs with the same version over a complete tree. Comparing the count alone
  // would miss rows deleted and made again, or rewritten in place, so the journal is checked too.
  TGestionnaireArticlesInitiauxPublicationSurInternet(s.Stand.Base.Base.get(), {12, 0, 1, 0}).CreerArticlesInitiaux(false);
  EXPECT_EQ(s.Table.NombreArticles(), nombre);
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << "a complete tree writes nothing";
}

// Checks which parameters of the two services are declared as carrying row numbers. A renamed
// method or parameter breaks the match of these texts without breaking the compilation, and this
// test is what shows it.
TEST(ServicesReglages, LesLiaisonsDesNumeros) {
  // Gathers the pairs as "Method.Parameter" in a set, so the order of the declarations does not
  // matter and a pair declared twice would count once.
  auto declarees = [](std::span<const TypeLiaisonParametre> ALiaisons) {
    std::set<QString> noms;
    for (const TypeLiaisonParametre& l : ALiaisons)
      noms.insert(QString::fromLatin1(l.Methode) + QLatin1Char('.') + QString::fromLatin1(l.Parametre));
    return noms;
  };
  EXPECT_EQ(declarees(TServicePublicationSurInternet::LiaisonsDeclarees()),
            (std::set<QString>{"Creer.ANumeroCree", "ModifierValeur.ANumeroPublicationSurInternet",
                               "ModifierIndice.ANumeroPublicationSurInternet",
                               "ModifierPublie.ANumeroPublicationSurInternet", "Supprimer.ANumeroPublicationSurInternet"}));
  // For a call that takes an array, the path ends with "Elements": the binding applies to each
  // number inside the array and not to the array as a whole.
  EXPECT_EQ(declarees(TServiceURL::LiaisonsDeclarees()),
            (std::set<QString>{"Creer.ANumeroCree", "ModifierNom.ANumeroURL", "SupprimerTableau.ATableauURL.Elements"}));
}

TEST(ServicesReglages, URLCreerRenommerSupprimer) {
  test::TStandServicesKS stand;
  TXiURL& table = *stand.Base->XiURL();
  Ptr<IServiceURL> service = stand.Local<IServiceURL>();
  uint32_t a = 0, b = 0;
  service->Creer("https://a.example", a);
  service->Creer("https://b.example", b);
  service->ModifierNom(a, "https://c.example");
  EXPECT_EQ(table.NomURL(a), "https://c.example");
  Ptr<IResultat> resultat;
  stand.AppelDistant([&] {
    // 999 is a number with no row, placed between two existing ones. With the option to continue,
    // the result reports an error and b, which comes after the failure, is deleted all the same;
    // stopping at the first error would leave it.
    resultat = service->SupprimerTableau(std::vector<uint32_t>{a, 999, b}, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  });
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_FALSE(table.ArticleExiste(a));
  EXPECT_FALSE(table.ArticleExiste(b));
}

// The proxies of the tasks' settings and of the publication go to the
// administration's clients alone; the planning's clients get the others.
TEST(ServicesReglages, LesReglagesDesTachesVontALAdministrationSeule) {
  test::TStandServicesKS stand;
  Ptr<IServiceGestionProxies> gestion = stand.Proxies->GetService<IServiceGestionProxies>();
  ASSERT_TRUE(gestion);
  // Collects the services handed to a caller of the given kind. The appelant object sets that kind
  // for as long as it lives, so it must stay a named variable: a temporary would end before the
  // request.
  auto recus = [&](uint32_t AAppelant) {
    const TTypeDeClientAppelant appelant(AAppelant);
    TypeTableauProxies proxies, notifications;
    Ptr<IGestionDonneesAnnexes> enveloppe;
    // All client kinds are asked for, so the difference between the two sets of services comes
    // from the caller and not from the mask sent.
    gestion->RecupererProxies(TousTypesDeClient, proxies, enveloppe, notifications);
    std::unordered_set<TGUID> guids;
    for (const auto& p : proxies) guids.insert(p->GetGuidService());
    return guids;
  };
  const TGUID administration[] = {IServiceExportICAL::IID, IServiceExportVelmara::IID, IServiceExportSQL::IID,
                                  IServiceExportTexte::IID, IServiceImportSQL::IID,     IServiceImportTexte::IID,
                                  IServiceSauvegarde::IID,  IServiceArchivage::IID,     IServicePublicationSurInternet::IID};
  const TGUID planning[] = {IServiceParametresConfiguration::IID, IServiceURL::IID, IServiceModificationTraduction::IID};
  const std::unordered_set<TGUID> pourPlanning = recus(TypeDeClientPlanning);
  const std::unordered_set<TGUID> pourAdministration = recus(TypeDeClientAdministration);
  // Presence and absence are both checked, for both callers. Checking absence alone would pass
  // with an empty list of proxies.
  for (const TGUID& g : administration) {
    EXPECT_FALSE(pourPlanning.count(g)) << g.ToString().toStdString();
    EXPECT_TRUE(pourAdministration.count(g)) << g.ToString().toStdString();
  }
  for (const TGUID& g : planning) {
    EXPECT_TRUE(pourPlanning.count(g)) << g.ToString().toStdString();
    EXPECT_FALSE(pourAdministration.count(g)) << g.ToString().toStdString();
  }
}

// Pairs applied in order (the same default text twice acts on the row the
// first made), one notification; a shorter second array changes nothing.
TEST(ServicesReglages, TraductionsAppliqueesDansLOrdreEtUneNotification) {
  test::TStandServicesKS stand;
  TXiModificationTraduction& table = *stand.Base->XiModificationTraduction();
  Ptr<IServiceModificationTraduction> service = stand.Local<IServiceModificationTraduction>();
  Ptr<TAbonneTraductionEssai> abonne = Nouveau<TAbonneTraductionEssai>();
  stand.Base->GestionnaireInvocateurs()->GetInvocateurMultiple<INotifieurModificationTraduction>()->Abonner(
      Ptr<IInterface>(abonne->AsIInterface()));
  auto appliquer = [&](const QStringList& ADefauts, const QStringList& AModifiees) {
    const std::vector<QString> d(ADefauts.begin(), ADefauts.end()), m(AModifiees.begin(), AModifiees.end());
    stand.AppelDistant([&] { service->ModifierOuAjouterTraductions(d, m); });
  };
  // Four pairs leave two rows. "Cours" gets "Séance", "Salle" gets "Local", then the second
  // "Cours" finds the row just made and turns it into "Leçon". "Absent" has an empty text and no
  // row to remove, so nothing is made for it.
  appliquer({"Cours", "Salle", "Cours", "Absent"}, {"Séance", "Local", "Leçon", ""});
  EXPECT_EQ(abonne->Notifications, 1);
  EXPECT_EQ(table.NombreArticles(), 2);
  EXPECT_EQ(table.Lire(table.ArticleParValeurDefaut("Cours")).ValeurModifiee, "Leçon");
  // From a client: both arrays travel as they are.
  stand.Distant<IServiceModificationTraduction>()->ModifierOuAjouterTraductions(std::vector<QString>{"Salle"},
                                                                                 std::vector<QString>{""});
  // An empty text removes the row of its default text, and 0 is the number returned when no row
  // matches. The text thus goes back to its default without a row that would replace it by
  // nothing.
  EXPECT_EQ(table.ArticleParValeurDefaut("Salle"), 0u);
  EXPECT_EQ(abonne->Notifications, 2);

  QString classe;
  // The second array is one short. Its first pair would be valid alone and would delete the row of
  // "Cours", so finding that row below with "Leçon" shows that the lengths are compared before any
  // pair is applied.
  MessageDe([&] { appliquer({"Cours", "Groupe"}, {""}); }, &classe);
  EXPECT_EQ(abonne->Notifications, 2);
  EXPECT_EQ(table.NombreArticles(), 1);
  EXPECT_EQ(table.Lire(table.ArticleParValeurDefaut("Cours")).ValeurModifiee, "Leçon");
}

// The switch: one command when it changes, a notification every time.
TEST(ServicesReglages, RemplacementNotifieMemeInchange) {
  StandReglages s;
  Ptr<TAbonneTraductionEssai> abonne = Nouveau<TAbonneTraductionEssai>();
  s.Cote.base->GestionnaireInvocateurs()->GetInvocateurMultiple<INotifieurModificationTraduction>()->Abonner(
      Ptr<IInterface>(abonne->AsIInterface()));
  const bool actuel = s.Jeu<IParametresModificationTraductionRW>(P::pkModificationTraduction).GetAvecRemplacement();
  // Sends back the present value: no command, yet the subscribers are told. As with the
  // apprenticeship mode, the unchanged value must not end the call early.
  s.Traduction->ModifierAvecRemplacement(actuel);
  EXPECT_EQ(s.Commandes(P::pkModificationTraduction), 0u);
  EXPECT_EQ(abonne->Notifications, 1);
  s.Traduction->ModifierAvecRemplacement(!actuel);
  // One command for two calls, against two notifications: the counts differ by the call that
  // changed nothing.
  EXPECT_EQ(s.Commandes(P::pkModificationTraduction), 1u);
  EXPECT_EQ(abonne->Notifications, 2);
}

}  // namespace
}  // namespace ks
