/*
 * Runs one data kind's SQL import with nobody at the screen. LancerImportSQLAutomatique reads the
 * settings and decides whether the run is due, then hands over to ExecuterImportSQLAutomatique,
 * which finds the format file, loads it into the simulation view, opens the SQL source, builds the
 * column mapping and starts the engine. A refusal travels back as a cause text that the launcher
 * puts in a second journal entry. An exception from the run is journalled at both levels and
 * rethrown.
 */
#include "importexport/sql/ImportSQLAutomatique.h"

#include <QFileInfo>

#include <memory>

#include "core/application/Progression.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/ImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/product/RapportImport.h"
#include "database/base/ParametresBase.h"
#include "importexport/sql/SourceImportSQL.h"
#include "importexport/tables/RegistreTables.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/RacinesTachesAuto.h"

namespace ks {

KS_CHAINE_RESSOURCE(ImportSQLAutomatique, Titre, "Import SQL automatique")
KS_CHAINE_RESSOURCE(ImportSQLAutomatique, TitreTable, "Import SQL automatique: %s")
KS_CHAINE_RESSOURCE(ImportSQLAutomatique, LectureParametres, "Lecture parametres impossible")
KS_CHAINE_RESSOURCE(ImportSQLAutomatique, Horaire, "Horaire d'import incohérent")
KS_CHAINE_RESSOURCE(ImportSQLAutomatique, HorsRacines, "Format hors des dossiers des imports : %s")
KS_CHAINE_RESSOURCE(ImportSQLAutomatique, FormatNonSur,
                    "Format refusé (il doit appartenir au compte du serveur et n'être modifiable que par lui) : %s")
KS_CHAINE_RESSOURCE(ImportSQLAutomatique, FormatIllisible, "Format illisible (%s) : %s")
KS_CHAINE_RESSOURCE(ImportSQLAutomatique, TableNonOfferte, "Table non proposée : %s")

const QString cFormatImportSQLParDefaut = QStringLiteral("Defaut_ImportSQL.xml");

// Gives "" when the SQL import settings are missing or their file's folder is not absolute. A base
// kept in "/srv/ks" gives "/srv/ks/Defaut_ImportSQL.xml", with the slash added only when the
// folder lacks it.
QString CheminFormatImportSQLParDefaut(TBaseXiKS& ABase) {
  QString dossier = RepertoireDuFichierBase(ABase.Parametres(TypeParametresKS::pkImportSQL) ? ABase.Parametres(TypeParametresKS::pkImportSQL)->Persistance() : nullptr);
  if (!dossier.startsWith(u'/')) return {};
  if (!dossier.endsWith(u'/')) dossier += u'/';
  return dossier + cFormatImportSQLParDefaut;
}

namespace {

// The format of the run: the settings' (under the import roots) or the
// default; "" with ACause when refused, "" without when there is none.
QString FormatDuRunSQL(TBaseXiKS& ABase, const QString& ANom, QString& ACause) {
  // Three cases: no name takes the default path, a bare name is placed beside the base, and a name
  // holding a "/" must pass the import roots test.
  QString chemin = ANom;
  if (chemin.isEmpty()) {
    chemin = CheminFormatImportSQLParDefaut(ABase);
  } else if (!chemin.contains(u'/')) {
    // A bare name lies beside the base, as the default does, never in the
    // process's current folder.
    const QString defaut = CheminFormatImportSQLParDefaut(ABase);
    // Cutting after the last "/" swaps the file name and keeps the folder:
    // "/srv/ks/Defaut_ImportSQL.xml" with "Salles.xml" gives "/srv/ks/Salles.xml". Without a
    // default path the result is "", as if no format existed.
    chemin = defaut.isEmpty() ? QString() : defaut.left(defaut.lastIndexOf(u'/') + 1) + chemin;
  } else {
    const qsizetype barre = chemin.lastIndexOf(u'/');
    if (barre < 0 ||
        !RepertoireSousRacines(chemin.left(barre + 1), RacinesRunAuto(ABase, TypeRacineTacheAuto::Import))) {
      ACause = Format(ImportSQLAutomatique_RS_HorsRacines(), chemin);
      return {};
    }
  }
  // A missing file is no refusal: ACause stays empty and the run goes on without a format. Its
  // empty connection string then makes CreerSource throw, which is how the caller learns of it.
  if (chemin.isEmpty() || !QFileInfo::exists(chemin)) return {};
  if (!FichierDuCompteServeur(chemin)) {
    ACause = Format(ImportSQLAutomatique_RS_FormatNonSur(), chemin);
    return {};
  }
  return chemin;
}

}  // namespace

bool ExecuterImportSQLAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, IParametresImportSQL& AParametres,
                                  int32_t& ALignesOK, QString* ACause, const TypeInteractionRunAuto& AInteraction) {
  // Reset before anything can fail, so a refused or interrupted run leaves 0 in the caller's
  // count.
  ALignesOK = 0;
  auto vueBase = CreerViewBase<TViewImportBaseKS>(&ABase, true);
  TViewImportSimulationSQLKS vueSimulation;
  TImportExportSauvegardeFormat format;
  TCorrespondanceImport sauvee(false);
  bool reussi = false;
  // Provisional title from the kind's label, so that a table which cannot be activated still has
  // one. The table's own label replaces it once the view is set.
  QString titre = Format(ImportSQLAutomatique_RS_TitreTable(), LibelleImportAutomatique(AType));
  QString cause;
  try {
    if (!vueBase->SetTableActivePourImportAutomatique(AType)) {
      cause = Format(ImportSQLAutomatique_RS_TableNonOfferte(), LibelleImportAutomatique(AType));
    } else {
      titre = Format(ImportSQLAutomatique_RS_TitreTable(), vueBase->ViewTable()->Libelle());
      const QString cheminFormat = FormatDuRunSQL(ABase, AParametres.GetNomFormat(AType), cause);
      // The cause, not the path, tells a refusal: an empty path with an empty cause still enters
      // the run.
      if (cause.isEmpty()) {
        if (!cheminFormat.isEmpty()) {
          // A reading error is journalled at once with its message, and cause stays empty. The run
          // goes on with what the view holds, and the later steps decide its outcome.
          if (Ptr<TErreurStatut> statut =
                  format.LireLesParametresDImport(cheminFormat, vueBase.get(), true, &sauvee, &vueSimulation))
            JournaliserRunAuto(cCategorieImportAuto, false, titre,
                               Format(ImportSQLAutomatique_RS_FormatIllisible(), cheminFormat, statut->GetMessage()));
        }
        Ptr<IProgression> progression = AInteraction.CreerProgression ? AInteraction.CreerProgression(titre) : nullptr;
        vueSimulation.SetViewTable(vueBase->ViewTable());
        auto correspondance = std::make_unique<TCorrespondanceImport>(true);
        // Connects (EErreurRechercheSQL when it cannot), runs the query, takes its columns.
        TSourceImportSQL& source = vueSimulation.ViewSourceSQL().CreerSource(*vueSimulation.OptionsFormat());
        source.InitialiserListeChamps();
        source.InitialiserCorrespondance(correspondance);
        format.LireLaCorrespondance(vueBase.get(), &vueSimulation, correspondance.get());
        // ProchainTupleImport takes -1 as no row limit, so the whole result is imported.
        source.SetNombreLignes(-1);
        auto* import = dynamic_cast<TImport*>(vueBase->Table());
        if (import && VerifierCorrespondanceRunAuto(format, *vueBase, *correspondance, titre, cause)) {
          // The source gets a bare pointer to an object this block owns, and the source outlives
          // the block; the pointer is therefore taken back after the import.
          source.SetProgression(progression.get());
          import->PreparerImport(*vueSimulation.OptionsFormat());
          ALignesOK = import->LancerImport(source, *correspondance, {});
          source.SetProgression(nullptr);
          // A query that returns no row, or whose rows are all rejected, counts as a failure even
          // though nothing was thrown.
          reussi = ALignesOK > 0;
        }
      }
    }
  } catch (...) {
    // The source is released first, which closes the connection before the journal is written.
    // ACause is not filled on this path, as it is assigned only on a normal return.
    vueSimulation.ViewSourceSQL().LibererSource();
    JournaliserRunAuto(cCategorieImportAuto, false, titre, RunAuto_RS_Echec());
    throw;
  }
  vueSimulation.ViewSourceSQL().LibererSource();
  JournaliserRunAuto(cCategorieImportAuto, reussi, titre, reussi ? RunAuto_RS_Succes() : RunAuto_RS_Echec());
  if (ACause) *ACause = cause;
  return reussi;
}

void LancerImportSQLAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence,
                                bool AForcer, const TypeInteractionRunAuto& AInteraction) {
  Ptr<IParametresImportSQL> parametres;
  bool actif = false;
  TypeFrequenceImportExport frequence{};
  // Unreadable settings end here: the failure is journalled and the function returns, so this
  // exception does not reach the caller.
  try {
    parametres = Supports<IParametresImportSQL>(ABase.Parametres(TypeParametresKS::pkImportSQL));
    if (!parametres) throw Exception(ImportSQLAutomatique_RS_LectureParametres());
    actif = parametres->GetActif(AType);
    frequence = parametres->GetFrequence(AType);
  } catch (const Exception&) {
    JournaliserRunAuto(cCategorieImportAuto, false, ImportSQLAutomatique_RS_Titre(),
                       TexteEchecRunAuto(ImportSQLAutomatique_RS_LectureParametres(), false));
    return;
  }
  // AForcer skips the activity test, the frequency match and the schedule test below. An unforced
  // call for an inactive kind or another frequency leaves no journal entry.
  if (!AForcer && (!actif || frequence != AFrequence)) return;
  // Starts as a failure so that a refused schedule, which does not run the import, still reaches
  // the final journal entry with its cause.
  bool echec = true;
  QString cause;
  try {
    if (!AForcer && !FrequenceProgrammee(AFrequence)) {
      cause = ImportSQLAutomatique_RS_Horaire();
    } else {
      int32_t lignes = 0;
      echec = !ExecuterImportSQLAutomatique(ABase, AType, *parametres, lignes, &cause, AInteraction);
    }
  } catch (const Exception&) {
    // Written without a cause, since the exception itself carries the details to the caller. The
    // rethrow skips the last entry below, so the launcher adds one entry, not two.
    JournaliserRunAuto(cCategorieImportAuto, false, ImportSQLAutomatique_RS_Titre(), TexteEchecRunAuto(QString(), false));
    throw;
  }
  // Nothing is shown, even forced: the journal says it.
  if (echec)
    JournaliserRunAuto(cCategorieImportAuto, false, ImportSQLAutomatique_RS_Titre(), TexteEchecRunAuto(cause, false));
}

}  // namespace ks
