/*
 * Changes the settings of the scheduled exports and imports of a planning base, through six
 * services built on the same frame. Each setting method goes through its service's Jeu, which
 * demands the administrator right, checks the kind where the set is indexed by kind, and finds the
 * parameter set. The value is then checked, against the stored one for folders and names, and
 * handed to the setter. ModifierParametres changes a whole group at once: every check first, then
 * all the setters inside one transaction. Small templates share the schedule handling, and one
 * table drives both registration and removal.
 */
#include "services/administration/ServicesExportsImports.h"

#include <cstdint>

#include "database/services/ServiceBase.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/services/ProxiesServicesLocauxKS.h"

namespace ks {

namespace {

using TypeRacine = TypeRacineTacheAuto;

// The checks shared by every schedule (frequency, hour, interval).
void VerifierPlanificationAuto(TypeFrequenceImportExport AFrequence, TDateTime AHeure, int32_t AIntervalle) {
  // Only checks and writes nothing, so ModifierParametres can call it before opening its
  // transaction. The frame's checks are public and static, which is what lets free functions such
  // as this one use them.
  TServiceReglagesKS::VerifierEnumeration(AFrequence);
  // The hour is a fraction of a day: 0.5 is noon, and 1.0 is refused because it already belongs to
  // the next day.
  TServiceReglagesKS::VerifierHeure(AHeure);
  // The interval counts hours, so 1 is the shortest and 0 or a negative value is refused. The
  // upper bound is the type's maximum and cannot be exceeded.
  TServiceReglagesKS::VerifierBornes(AIntervalle, 1, INT32_MAX);
}

// The schedule's setters shared by every export and import kind: each value
// checked before it is set. AGenre is the kind of the sets indexed by kind,
// nothing for the others.
template <class J, class... G>
void ReglerFrequence(J& AJeu, TypeFrequenceImportExport AFrequence, G... AGenre) {
  // The caller's Jeu call is an argument, so it has finished before this line: a missing right or
  // a wrong kind is reported before a wrong frequency.
  TServiceReglagesKS::VerifierEnumeration(AFrequence);
  // The pack puts the kind in front when there is one: the iCalendar service gets
  // SetFrequence(AType, AFrequence), the SQL script service SetFrequence(AFrequence).
  AJeu.SetFrequence(AGenre..., AFrequence);
}

// J is deduced from the reference that Jeu returns, so one body serves sets whose interfaces are
// unrelated, as long as they name the setter SetHeure.
template <class J, class... G>
void ReglerHeure(J& AJeu, TDateTime AHeure, G... AGenre) {
  TServiceReglagesKS::VerifierHeure(AHeure);
  AJeu.SetHeure(AGenre..., AHeure);
}

template <class J, class... G>
void ReglerIntervalle(J& AJeu, int32_t AIntervalle, G... AGenre) {
  // Same bounds as in VerifierPlanificationAuto; keep the two in step, or a value accepted alone
  // would be refused in a whole-set change.
  TServiceReglagesKS::VerifierBornes(AIntervalle, 1, INT32_MAX);
  AJeu.SetIntervalle(AGenre..., AIntervalle);
}

// The schedule of a whole-set change, once every value passed its check and
// inside the change's transaction, the switch set last.
template <class J, class... G>
void EcrirePlanificationAuto(J& AJeu, bool AActif, TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                             int32_t AIntervalle, G... AGenre) {
  // Makes no check of its own: the caller must have run VerifierPlanificationAuto on these same
  // values.
  AJeu.SetHeure(AGenre..., AHeure);
  AJeu.SetIntervalle(AGenre..., AIntervalle);
  AJeu.SetFrequence(AGenre..., AFrequence);
  // Set last so that, when an export or import is switched on, its hour, interval and frequency
  // already hold the new values.
  AJeu.SetActif(AGenre..., AActif);
}

// One maker for all the services of the table. S must offer the constructor taking the list, the
// database and the base, in that order.
template <class S>
void FabriquerServiceExportImport(const TypeCreationServiceKS& ACreation) {
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- iCalendar ------------------------------------------------------------------------

TServiceExportICAL::TServiceExportICAL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                       TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceExportICAL::IID, {},
                         TypeDeClientAdministration) {}

// The common entry of this service's methods. The returned set covers all the kinds, so callers
// pass AType again to its getters and setters.
IParametresExportICALRW& TServiceExportICAL::Jeu(TypeGenreRessourceImp AType) {
  // Comes first, so a caller without the right is refused before the kind or any value is looked
  // at.
  ExigerAdministrateur();
  // Must precede every getter and setter call, because they take the kind as an index; a negative
  // number converts to a huge unsigned one and is refused too.
  VerifierEnumeration(AType);
  return JeuParametres<IParametresExportICALRW>(TypeParametresKS::pkExportICAL);
}

void TServiceExportICAL::ModifierRepertoire(TypeGenreRessourceImp AType, const QString& ARepertoire) {
  IParametresExportICALRW& jeu = Jeu(AType);
  // The comparison is made with the folder of this kind only: a folder stored for one kind passes
  // unexamined there, but is checked against the export roots when sent for another kind. The set
  // is fetched again as its base type because the check needs its persistence, which names the
  // base's file.
  VerifierRepertoire(jeu.GetRepertoire(AType), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportICAL));
  jeu.SetRepertoire(AType, ARepertoire);
}

void TServiceExportICAL::ModifierNomFichier(TypeGenreRessourceImp AType, const QString& ANomFichier) {
  IParametresExportICALRW& jeu = Jeu(AType);
  VerifierNomFichier(jeu.GetNomFichier(AType), ANomFichier);
  jeu.SetNomFichier(AType, ANomFichier);
}

void TServiceExportICAL::ModifierExtension(TypeGenreRessourceImp AType, const QString& AExtension) {
  IParametresExportICALRW& jeu = Jeu(AType);
  // An extension obeys the same rule as a file name, so one that carries a folder part is refused,
  // while an empty one is accepted.
  VerifierNomFichier(jeu.GetExtension(AType), AExtension);
  jeu.SetExtension(AType, AExtension);
}

// A boolean needs no check of its own, but Jeu still tests the right and the kind. The schedule is
// left as stored, so switching off and on again keeps it.
void TServiceExportICAL::ModifierActif(TypeGenreRessourceImp AType, bool AActif) { Jeu(AType).SetActif(AType, AActif); }

void TServiceExportICAL::ModifierFrequence(TypeGenreRessourceImp AType, TypeFrequenceImportExport AFrequence) {
  // The kind is given twice: to Jeu to be checked, then as the pack that the setter receives in
  // front of the value.
  ReglerFrequence(Jeu(AType), AFrequence, AType);
}

void TServiceExportICAL::ModifierHeure(TypeGenreRessourceImp AType, TDateTime AHeure) {
  // An hour of 0.25 (06:00) is stored; 1.0 or -0.25 raises ERangeError and the stored hour stays.
  ReglerHeure(Jeu(AType), AHeure, AType);
}

void TServiceExportICAL::ModifierIntervalle(TypeGenreRessourceImp AType, int32_t AIntervalle) {
  ReglerIntervalle(Jeu(AType), AIntervalle, AType);
}

void TServiceExportICAL::ModifierNomFichierAvecUID(TypeGenreRessourceImp AType, bool ANomFichierAvecUID) {
  // Touches this flag alone; the unique-key flag has its own method and is not adjusted here.
  Jeu(AType).SetNomFichierAvecUID(AType, ANomFichierAvecUID);
}

void TServiceExportICAL::ModifierNomFichierAvecCleUnique(TypeGenreRessourceImp AType, bool ANomFichierAvecCleUnique) {
  Jeu(AType).SetNomFichierAvecCleUnique(AType, ANomFichierAvecCleUnique);
}

// Replaces all the settings of one kind. Every argument is applied, so a caller wanting to change
// one value must send the others back as they are stored; unchanged ones write nothing.
void TServiceExportICAL::ModifierParametres(TypeGenreRessourceImp AType, const QString& ARepertoire,
                                            const QString& ANomFichier, const QString& AExtension, bool AActif,
                                            TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                                            int32_t AIntervalle, bool ANomFichierAvecUID,
                                            bool ANomFichierAvecCleUnique) {
  IParametresExportICALRW& jeu = Jeu(AType);
  // The checks read the stored values, so they must all stay above the first setter. With a good
  // folder and an interval of 0, the call fails before anything is written, folder included.
  VerifierRepertoire(jeu.GetRepertoire(AType), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportICAL));
  VerifierNomFichier(jeu.GetNomFichier(AType), ANomFichier);
  VerifierNomFichier(jeu.GetExtension(AType), AExtension);
  VerifierPlanificationAuto(AFrequence, AHeure, AIntervalle);
  // Opened only after the last check, so a refusal never leaves a transaction begun. It groups the
  // commands of the setters below.
  TTransactionService transaction(*this);
  jeu.SetRepertoire(AType, ARepertoire);
  jeu.SetNomFichier(AType, ANomFichier);
  jeu.SetExtension(AType, AExtension);
  jeu.SetNomFichierAvecUID(AType, ANomFichierAvecUID);
  jeu.SetNomFichierAvecCleUnique(AType, ANomFichierAvecCleUnique);
  // The schedule is written after the folder and the names, so the switch it ends with is the very
  // last value set.
  EcrirePlanificationAuto(jeu, AActif, AFrequence, AHeure, AIntervalle, AType);
  // Reached only when every setter has returned; an exception from one of them skips it.
  transaction.Terminer(nullptr);
}

// --- Velmara ---------------------------------------------------------------------------

TServiceExportVelmara::TServiceExportVelmara(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                             TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceExportVelmara::IID, {},
                         TypeDeClientAdministration) {}

// This set is not indexed by kind, so there is nothing to check beyond the right before the set is
// looked up.
IParametresExportVelmaraRW& TServiceExportVelmara::Jeu() {
  ExigerAdministrateur();
  return JeuParametres<IParametresExportVelmaraRW>(TypeParametresKS::pkExportVelmara);
}

void TServiceExportVelmara::ModifierRepertoire(const QString& ARepertoire) {
  IParametresExportVelmaraRW& jeu = Jeu();
  // An empty folder is accepted and clears the setting; any other new one must lie under an export
  // root.
  VerifierRepertoire(jeu.GetRepertoire(), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportVelmara));
  jeu.SetRepertoire(ARepertoire);
}

void TServiceExportVelmara::ModifierActif(bool AActif) { Jeu().SetActif(AActif); }

void TServiceExportVelmara::ModifierFrequence(TypeFrequenceImportExport AFrequence) {
  // Called without a kind, so the pack is empty and the set receives the frequency alone.
  ReglerFrequence(Jeu(), AFrequence);
}

void TServiceExportVelmara::ModifierHeure(TDateTime AHeure) {
  // The hour is checked inside the helper, after Jeu has tested the right.
  ReglerHeure(Jeu(), AHeure);
}

void TServiceExportVelmara::ModifierIntervalle(int32_t AIntervalle) {
  ReglerIntervalle(Jeu(), AIntervalle);
}

void TServiceExportVelmara::ModifierGestionGroupe(TypeGestionGroupeExportVersVelmara AGestionGroupe) {
  IParametresExportVelmaraRW& jeu = Jeu();
  // Done after Jeu, so the order of refusals is the same as in the schedule methods: right,
  // missing set, then value.
  VerifierEnumeration(AGestionGroupe);
  jeu.SetGestionGroupe(AGestionGroupe);
}

// Changes the folder, the group handling and the schedule as one operation, with the same split
// between checks and writes as in the iCalendar service.
void TServiceExportVelmara::ModifierParametres(const QString& ARepertoire, bool AActif,
                                               TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                                               int32_t AIntervalle, TypeGestionGroupeExportVersVelmara AGestionGroupe) {
  IParametresExportVelmaraRW& jeu = Jeu();
  VerifierRepertoire(jeu.GetRepertoire(), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportVelmara));
  // Needed here as well as in ModifierGestionGroupe, since this method calls the setter directly.
  VerifierEnumeration(AGestionGroupe);
  VerifierPlanificationAuto(AFrequence, AHeure, AIntervalle);
  TTransactionService transaction(*this);
  jeu.SetRepertoire(ARepertoire);
  jeu.SetGestionGroupe(AGestionGroupe);
  // No kind is passed, so each schedule setter is called with its value only.
  EcrirePlanificationAuto(jeu, AActif, AFrequence, AHeure, AIntervalle);
  transaction.Terminer(nullptr);
}

// --- SQL script --------------------------------------------------------------------------

TServiceExportSQL::TServiceExportSQL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceExportSQL::IID, {},
                         TypeDeClientAdministration) {}

// Other methods must not reach the set by another way, or they would lose the administrator test.
IParametresExportSQLRW& TServiceExportSQL::Jeu() {
  ExigerAdministrateur();
  return JeuParametres<IParametresExportSQLRW>(TypeParametresKS::pkExportSQL);
}

void TServiceExportSQL::ModifierRepertoire(const QString& ARepertoire) {
  IParametresExportSQLRW& jeu = Jeu();
  // The slot named here must be the one Jeu uses, so that the persistence handed to the check
  // belongs to the set being changed.
  VerifierRepertoire(jeu.GetRepertoire(), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportSQL));
  jeu.SetRepertoire(ARepertoire);
}

void TServiceExportSQL::ModifierActif(bool AActif) { Jeu().SetActif(AActif); }

void TServiceExportSQL::ModifierFrequence(TypeFrequenceImportExport AFrequence) {
  ReglerFrequence(Jeu(), AFrequence);
}

void TServiceExportSQL::ModifierHeure(TDateTime AHeure) {
  ReglerHeure(Jeu(), AHeure);
}

void TServiceExportSQL::ModifierIntervalle(int32_t AIntervalle) {
  // An interval of 24 is stored as it is; 0 is refused, so a schedule never gets an empty interval
  // through this method.
  ReglerIntervalle(Jeu(), AIntervalle);
}

void TServiceExportSQL::ModifierFormat(TypeFormatSpecifiqueSQL AFormat) {
  IParametresExportSQLRW& jeu = Jeu();
  // The format arrives as an enumeration, whose type alone does not guarantee a listed value.
  VerifierEnumeration(AFormat);
  jeu.SetFormat(AFormat);
}

void TServiceExportSQL::ModifierNomFichier(const QString& ANomFichier) {
  IParametresExportSQLRW& jeu = Jeu();
  // Holds a bare name only: the folder is a separate setting with its own check, so a path cannot
  // enter through the name.
  VerifierNomFichier(jeu.GetNomFichier(), ANomFichier);
  jeu.SetNomFichier(ANomFichier);
}

void TServiceExportSQL::ModifierEncodage(TypeEncodageFichier AEncodage) {
  IParametresExportSQLRW& jeu = Jeu();
  // Refuses a number outside the list of encodings before it can be stored.
  VerifierEnumeration(AEncodage);
  jeu.SetEncodage(AEncodage);
}

// Adds the script's format, file name and encoding to the folder and schedule. A new setting of
// this set needs a check above the transaction and a setter inside it.
void TServiceExportSQL::ModifierParametres(const QString& ARepertoire, bool AActif, TypeFrequenceImportExport AFrequence,
                                           TDateTime AHeure, int32_t AIntervalle, TypeFormatSpecifiqueSQL AFormat,
                                           const QString& ANomFichier, TypeEncodageFichier AEncodage) {
  IParametresExportSQLRW& jeu = Jeu();
  VerifierRepertoire(jeu.GetRepertoire(), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportSQL));
  VerifierEnumeration(AFormat);
  VerifierNomFichier(jeu.GetNomFichier(), ANomFichier);
  VerifierEnumeration(AEncodage);
  VerifierPlanificationAuto(AFrequence, AHeure, AIntervalle);
  // From here on only setters run; none of the checks above is repeated.
  TTransactionService transaction(*this);
  jeu.SetRepertoire(ARepertoire);
  jeu.SetFormat(AFormat);
  jeu.SetNomFichier(ANomFichier);
  jeu.SetEncodage(AEncodage);
  EcrirePlanificationAuto(jeu, AActif, AFrequence, AHeure, AIntervalle);
  transaction.Terminer(nullptr);
}

// --- text exports ------------------------------------------------------------------------

TServiceExportTexte::TServiceExportTexte(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceExportTexte::IID, {},
                         TypeDeClientAdministration) {}

// The kinds are those of the automatic text exports; the text and SQL imports use another
// enumeration, so the two cannot be mixed up.
IParametresExportTexteRW& TServiceExportTexte::Jeu(TypeExportAsciiAutomatique AType) {
  ExigerAdministrateur();
  VerifierEnumeration(AType);
  return JeuParametres<IParametresExportTexteRW>(TypeParametresKS::pkExportTexte);
}

void TServiceExportTexte::ModifierNomFormat(TypeExportAsciiAutomatique AType, const QString& ANomFormat) {
  IParametresExportTexteRW& jeu = Jeu(AType);
  // The name of a saved format follows the file-name rule: empty, unchanged, or a single bare
  // name.
  VerifierNomFichier(jeu.GetNomFormat(AType), ANomFormat);
  jeu.SetNomFormat(AType, ANomFormat);
}

void TServiceExportTexte::ModifierRepertoire(TypeExportAsciiAutomatique AType, const QString& ARepertoire) {
  IParametresExportTexteRW& jeu = Jeu(AType);
  // The export roots apply to every kind alike; the kind only chooses which stored folder is
  // compared.
  VerifierRepertoire(jeu.GetRepertoire(AType), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportTexte));
  jeu.SetRepertoire(AType, ARepertoire);
}

void TServiceExportTexte::ModifierNomFichier(TypeExportAsciiAutomatique AType, const QString& ANomFichier) {
  IParametresExportTexteRW& jeu = Jeu(AType);
  // Compared with the name of the same kind, so the same name may be stored for several kinds; no
  // test for duplicates is made here.
  VerifierNomFichier(jeu.GetNomFichier(AType), ANomFichier);
  jeu.SetNomFichier(AType, ANomFichier);
}

void TServiceExportTexte::ModifierExtension(TypeExportAsciiAutomatique AType, const QString& AExtension) {
  IParametresExportTexteRW& jeu = Jeu(AType);
  VerifierNomFichier(jeu.GetExtension(AType), AExtension);
  jeu.SetExtension(AType, AExtension);
}

void TServiceExportTexte::ModifierActif(TypeExportAsciiAutomatique AType, bool AActif) {
  // Switching on does not look at the folder, the name or the schedule, which may still be empty
  // or at their earlier values.
  Jeu(AType).SetActif(AType, AActif);
}

void TServiceExportTexte::ModifierFrequence(TypeExportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) {
  // Two refusals can come from here with the same exception type: an unknown kind from Jeu, or an
  // unknown frequency from the helper.
  ReglerFrequence(Jeu(AType), AFrequence, AType);
}

void TServiceExportTexte::ModifierHeure(TypeExportAsciiAutomatique AType, TDateTime AHeure) {
  ReglerHeure(Jeu(AType), AHeure, AType);
}

void TServiceExportTexte::ModifierIntervalle(TypeExportAsciiAutomatique AType, int32_t AIntervalle) {
  ReglerIntervalle(Jeu(AType), AIntervalle, AType);
}

// Four of the values are compared with what is stored for this kind: format name, folder, file
// name and extension. The schedule values are checked whether they changed or not.
void TServiceExportTexte::ModifierParametres(TypeExportAsciiAutomatique AType, const QString& ANomFormat,
                                             const QString& ARepertoire, const QString& ANomFichier,
                                             const QString& AExtension, bool AActif,
                                             TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                                             int32_t AIntervalle) {
  IParametresExportTexteRW& jeu = Jeu(AType);
  VerifierNomFichier(jeu.GetNomFormat(AType), ANomFormat);
  VerifierRepertoire(jeu.GetRepertoire(AType), ARepertoire, TypeRacine::Export,
                     BaseXiKS()->Parametres(TypeParametresKS::pkExportTexte));
  VerifierNomFichier(jeu.GetNomFichier(AType), ANomFichier);
  VerifierNomFichier(jeu.GetExtension(AType), AExtension);
  VerifierPlanificationAuto(AFrequence, AHeure, AIntervalle);
  // Up to eight settings change below, each recorded as its own command, and the transaction makes
  // them one unit.
  TTransactionService transaction(*this);
  jeu.SetNomFormat(AType, ANomFormat);
  jeu.SetRepertoire(AType, ARepertoire);
  jeu.SetNomFichier(AType, ANomFichier);
  jeu.SetExtension(AType, AExtension);
  EcrirePlanificationAuto(jeu, AActif, AFrequence, AHeure, AIntervalle, AType);
  transaction.Terminer(nullptr);
}

// --- SQL imports -------------------------------------------------------------------------

TServiceImportSQL::TServiceImportSQL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceImportSQL::IID, {},
                         TypeDeClientAdministration) {}

// This set holds a format name and a schedule for each kind; the service offers no folder or file
// name, hence no root check in it.
IParametresImportSQLRW& TServiceImportSQL::Jeu(TypeImportAsciiAutomatique AType) {
  ExigerAdministrateur();
  VerifierEnumeration(AType);
  return JeuParametres<IParametresImportSQLRW>(TypeParametresKS::pkImportSQL);
}

void TServiceImportSQL::ModifierNomFormat(TypeImportAsciiAutomatique AType, const QString& ANomFormat) {
  IParametresImportSQLRW& jeu = Jeu(AType);
  // Read from the set before the setter runs, so a format name already stored can be sent back
  // unchanged.
  VerifierNomFichier(jeu.GetNomFormat(AType), ANomFormat);
  jeu.SetNomFormat(AType, ANomFormat);
}

// Goes through Jeu like the other methods, so even switching an import off demands the
// administrator right.
void TServiceImportSQL::ModifierActif(TypeImportAsciiAutomatique AType, bool AActif) { Jeu(AType).SetActif(AType, AActif); }

void TServiceImportSQL::ModifierFrequence(TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) {
  ReglerFrequence(Jeu(AType), AFrequence, AType);
}

void TServiceImportSQL::ModifierHeure(TypeImportAsciiAutomatique AType, TDateTime AHeure) {
  ReglerHeure(Jeu(AType), AHeure, AType);
}

void TServiceImportSQL::ModifierIntervalle(TypeImportAsciiAutomatique AType, int32_t AIntervalle) {
  ReglerIntervalle(Jeu(AType), AIntervalle, AType);
}

// The format name and the schedule are all there is to change, so two check calls cover every
// argument except the switch.
void TServiceImportSQL::ModifierParametres(TypeImportAsciiAutomatique AType, const QString& ANomFormat, bool AActif,
                                           TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                                           int32_t AIntervalle) {
  IParametresImportSQLRW& jeu = Jeu(AType);
  VerifierNomFichier(jeu.GetNomFormat(AType), ANomFormat);
  VerifierPlanificationAuto(AFrequence, AHeure, AIntervalle);
  // Everything that can be refused for its value has been tested by now.
  TTransactionService transaction(*this);
  jeu.SetNomFormat(AType, ANomFormat);
  EcrirePlanificationAuto(jeu, AActif, AFrequence, AHeure, AIntervalle, AType);
  transaction.Terminer(nullptr);
}

// --- text imports ------------------------------------------------------------------------

TServiceImportTexte::TServiceImportTexte(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceImportTexte::IID, {},
                         TypeDeClientAdministration) {}

// Shares its enumeration of kinds with the SQL imports but works on its own slot, so changing a
// kind here leaves the SQL import of that kind alone.
IParametresImportTexteRW& TServiceImportTexte::Jeu(TypeImportAsciiAutomatique AType) {
  ExigerAdministrateur();
  VerifierEnumeration(AType);
  return JeuParametres<IParametresImportTexteRW>(TypeParametresKS::pkImportTexte);
}

void TServiceImportTexte::ModifierNomFormat(TypeImportAsciiAutomatique AType, const QString& ANomFormat) {
  IParametresImportTexteRW& jeu = Jeu(AType);
  VerifierNomFichier(jeu.GetNomFormat(AType), ANomFormat);
  jeu.SetNomFormat(AType, ANomFormat);
}

void TServiceImportTexte::ModifierRepertoire(TypeImportAsciiAutomatique AType, const QString& ARepertoire) {
  IParametresImportTexteRW& jeu = Jeu(AType);
  // Imports read files, so the folder is held against the import roots: one lying only under an
  // export root is refused unless it is already stored.
  VerifierRepertoire(jeu.GetRepertoire(AType), ARepertoire, TypeRacine::Import,
                     BaseXiKS()->Parametres(TypeParametresKS::pkImportTexte));
  jeu.SetRepertoire(AType, ARepertoire);
}

void TServiceImportTexte::ModifierActif(TypeImportAsciiAutomatique AType, bool AActif) {
  Jeu(AType).SetActif(AType, AActif);
}

void TServiceImportTexte::ModifierFrequence(TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) {
  // The helper takes the kind last because a parameter pack must end the list, although the setter
  // receives it first.
  ReglerFrequence(Jeu(AType), AFrequence, AType);
}

void TServiceImportTexte::ModifierHeure(TypeImportAsciiAutomatique AType, TDateTime AHeure) {
  ReglerHeure(Jeu(AType), AHeure, AType);
}

void TServiceImportTexte::ModifierIntervalle(TypeImportAsciiAutomatique AType, int32_t AIntervalle) {
  ReglerIntervalle(Jeu(AType), AIntervalle, AType);
}

// Combines the format name, the folder and the schedule of one kind; there is no file name or
// extension among the settings of a text import.
void TServiceImportTexte::ModifierParametres(TypeImportAsciiAutomatique AType, const QString& ANomFormat,
                                             const QString& ARepertoire, bool AActif,
                                             TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                                             int32_t AIntervalle) {
  IParametresImportTexteRW& jeu = Jeu(AType);
  VerifierNomFichier(jeu.GetNomFormat(AType), ANomFormat);
  // The root kind must match the one in ModifierRepertoire, or a folder accepted by one method
  // would be refused by the other.
  VerifierRepertoire(jeu.GetRepertoire(AType), ARepertoire, TypeRacine::Import,
                     BaseXiKS()->Parametres(TypeParametresKS::pkImportTexte));
  VerifierPlanificationAuto(AFrequence, AHeure, AIntervalle);
  TTransactionService transaction(*this);
  jeu.SetNomFormat(AType, ANomFormat);
  jeu.SetRepertoire(AType, ARepertoire);
  // Ends with the switch, after the format name and folder above, so an import is never turned on
  // ahead of its new settings.
  EcrirePlanificationAuto(jeu, AActif, AFrequence, AHeure, AIntervalle, AType);
  transaction.Terminer(nullptr);
}

// --- registration ------------------------------------------------------------------------

namespace {
// Ties a service's class name to the function that makes it.
struct TypeFabriqueExportImport {
  // Serves as the key for both adding and removing; it points to a string literal, so nothing has
  // to be freed.
  const char* Classe;
  TFabriqueServiceKS Fabrique;
};
// A new service needs a row here and its own class definition line at the end. The class name is
// written by hand and must match the template argument beside it.
constexpr TypeFabriqueExportImport FabriquesExportsImports[] = {
    {"TServiceExportICAL", &FabriquerServiceExportImport<TServiceExportICAL>},
    {"TServiceExportVelmara", &FabriquerServiceExportImport<TServiceExportVelmara>},
    {"TServiceExportSQL", &FabriquerServiceExportImport<TServiceExportSQL>},
    {"TServiceExportTexte", &FabriquerServiceExportImport<TServiceExportTexte>},
    {"TServiceImportSQL", &FabriquerServiceExportImport<TServiceImportSQL>},
    {"TServiceImportTexte", &FabriquerServiceExportImport<TServiceImportTexte>},
};
}  // namespace

// Makes no service itself; it only hands the makers over, which run later with a creation request.
void EnregistrerServicesExportsImports() {
  for (const TypeFabriqueExportImport& f : FabriquesExportsImports) EnregistrerFabriqueServiceKS(f.Classe, f.Fabrique);
}

// Walks the same table, so whatever was registered is removed, and needs the names only.
void RetirerServicesExportsImports() {
  for (const TypeFabriqueExportImport& f : FabriquesExportsImports) RetirerFabriqueServiceKS(f.Classe);
}

// Each class declared with the matching macro in its class body needs one such definition, in a
// single source file.
KS_CLASSE_DEFINIE(TServiceExportICAL)
KS_CLASSE_DEFINIE(TServiceExportVelmara)
KS_CLASSE_DEFINIE(TServiceExportSQL)
KS_CLASSE_DEFINIE(TServiceExportTexte)
KS_CLASSE_DEFINIE(TServiceImportSQL)
KS_CLASSE_DEFINIE(TServiceImportTexte)

}  // namespace ks
