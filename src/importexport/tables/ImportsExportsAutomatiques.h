// The automatic runs of the text exports and imports of a base, one data
// kind at a time, with the settings the base keeps for that kind, and what
// every automatic run shares (the SQL import's too, sql/ImportSQLAutomatique.h).
//
// The entries (LancerExportAutomatique, LancerImportAutomatique) are what
// the base's scheduled tasks call (the library's initialisation makes them the
// program's entries, model/serveur/ExecutionsAutomatiques.h) when a kind is due (AForcer false, with the
// frequency they read) and the settings screens' "run now" (FE_HeureFixe,
// AForcer true). They return nothing: every outcome goes to the program's
// event journals ("Export" or "Import"; "Informations" for a success,
// "Anomalie" for a failure; level 1; the failure text "Echec de
// l'opération" then ":" and the cause, no blank). An exception of the
// engine is journalled, then goes on to the caller (the task catches it).
//
// Headless: nothing is shown. A run takes a progress maker (a screen's
// waiting window; none on the server) and journals what the screens would
// show: a format file that does not read is journalled and the run goes on
// with the table's defaults; the forced failure message a screen shows
// ("Echec de l'opération: " and the cause, with a blank) reaches the
// interaction sink, when one is given.
//
// Safe form. The folders and files of the settings are used only under the
// automatic tasks' roots of their kind (model/parametres/RacinesTachesAuto.h),
// checked again at each run, a format file too (its default beside the
// output or import file); a file read (import file, format) must be a plain
// file of the server's account that no one else may write. An export is
// written under a temporary name in its folder and renamed once whole: a
// failed export leaves the previous file. Before an import the mapping is
// checked: an unmapped required field fails the run ("Le champ obligatoire
// %s n'est pas spécifié"); a format column naming a field the table lacks is
// journalled.
//
// Import history: each import run that got as far as a file records a row of
// the base's SourceImportAuto table (through its service), a successful one
// purging the rows of its kind older than one day; a file whose name, folder
// and last-write time (to the millisecond, DateFichierImportAuto) equal the
// latest successful row's is not imported again unless forced ("Fichier
// déjà traité", no row recorded).
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "model/serveur/ExecutionsAutomatiques.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

class TBaseXiKS;
class TCorrespondanceImport;
class TImportExportSauvegardeFormat;
class TViewImportBase;
struct IParametresExportTexte;
struct IParametresImportTexte;
struct IProgression;
struct IServiceSourceImportAuto;

// What a screen gives a run: a maker of its waiting window (titled) and the
// sink of the message a forced failure shows. Both empty on the server.
struct TypeInteractionRunAuto {
  std::function<Ptr<IProgression>(const QString& ATitre)> CreerProgression;
  std::function<void(const QString& AMessage)> AfficherErreur;
};

// --- shared by the automatic runs -------------------------------------------------------

// "Export" and "Import".
extern const QString cCategorieExportAuto;
extern const QString cCategorieImportAuto;
// "Succès de l'opération", "Echec de l'opération".
KS_CHAINE_RESSOURCE_EXTERNE(RunAuto, Succes)
KS_CHAINE_RESSOURCE_EXTERNE(RunAuto, Echec)
// "Echec de l'opération" ":" ACause (the journal's form) or ": " ACause (a
// message's).
QString TexteEchecRunAuto(const QString& ACause, bool APourMessage);
// One event of an automatic run (level 1).
void JournaliserRunAuto(const QString& ACategorie, bool AReussi, const QString& ATitre, const QString& ATexte);
// The label of an import kind, as the history rows and journal titles say
// it ("Salles"), whether or not the registry offers its table.
QString LibelleImportAutomatique(TypeImportAsciiAutomatique AType);
QString LibelleExportAutomatique(TypeExportAsciiAutomatique AType);
// The roots of AGenre for ABase (the persistence of its parameter sets).
QStringList RacinesRunAuto(TBaseXiKS& ABase, TypeRacineTacheAuto AGenre);
// Whether AChemin is a plain file (not a link) of the server's account that
// no one else may write.
bool FichierDuCompteServeur(const QString& AChemin);
// A file's last-write time as the history records and compares it: seconds
// and milliseconds, truncated; 0 when it cannot be read.
TDateTime DateFichierImportAuto(const QString& AChemin);

// Before an import: journals (as ATitre) each column of AFormat's mapping of
// the current table naming a field the table lacks; false, ACause naming it,
// when a required field is unmapped in ACorrespondance.
bool VerifierCorrespondanceRunAuto(TImportExportSauvegardeFormat& AFormat, TViewImportBase& AVueBase,
                                   TCorrespondanceImport& ACorrespondance, const QString& ATitre, QString& ACause);

// --- the text runs -------------------------------------------------------------------

void LancerExportAutomatique(TBaseXiKS& ABase, TypeExportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence,
                             bool AForcer, const TypeInteractionRunAuto& AInteraction = {});
// The export itself; true when the file was written whole.
bool ExecuterExportAutomatique(TBaseXiKS& ABase, TypeExportAsciiAutomatique AType, IParametresExportTexte& AParametres,
                               const TypeInteractionRunAuto& AInteraction = {});

void LancerImportAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence,
                             bool AForcer, const TypeInteractionRunAuto& AInteraction = {});
// The import itself; true when at least one line was accepted (their number
// in ALignesOK). ACause: why it failed before the engine ran, when it did.
bool ExecuterImportAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, IParametresImportTexte& AParametres,
                               int32_t& ALignesOK, QString* ACause = nullptr,
                               const TypeInteractionRunAuto& AInteraction = {});

// Whether AChemin is the file of the latest successful import of AType
// (same name, folder and last-write time).
bool FichierDejaImporte(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, const QString& AChemin);
// Records one history row (any failure swallowed); a success purges the
// kind's rows older than one day.
void EnregistrerSourceImportAuto(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, bool ASansErreur,
                                 int32_t ALignesOK, const QString& ACauseErreur, const QString& AChemin);
// The base's history service; nil when the base has none.
Ptr<IServiceSourceImportAuto> ServiceSourceImportAuto(TBaseXiKS& ABase);

}  // namespace ks
