/*
 * Runs one scheduled export of a planning base: a chain of gates decides whether to run, the
 * export fills the configured folder, and the groups it needed may then be created in the base.
 * The last function puts a lambda in the program's table of automatic runs; at each run that
 * lambda looks up the export roots and passes them to the gates. Nothing is kept between runs.
 * Group creation must follow the export, because the export works in a simulation that is rolled
 * back and leaves the groups in a list alone.
 */
#include "importexport/velmara/ExportVelmaraAuto.h"

#include <QFileInfo>

#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/velmara/ExportVelmara.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "model/serveur/ExecutionsAutomatiques.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Etablissement.h"
#include "services/taches/ExportSQL.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

// The %s in HorsRacines is filled by a plain text replace in LancerExportAutoVelmara, so a
// translation must keep it as written.
KS_CHAINE_RESSOURCE(ExportVelmaraAuto, Titre, "Export automatique VELMARA")
KS_CHAINE_RESSOURCE(ExportVelmaraAuto, HorsRacines, "Echec de l'opération : le dossier %s n'est pas un dossier des exports automatiques.")
KS_CHAINE_RESSOURCE(ExportVelmaraAuto, HebergementIndisponible,
                    "L'export automatique vers un serveur hébergé n'est pas disponible sur ce serveur.")

namespace {

const QString cCategorie = QStringLiteral("Export");

// The priority follows AReussi alone; ADetail, when not empty, replaces the standard success or
// failure text.
void Journaliser(bool AReussi, const QString& ADetail = {}) {
  JournaliserTache(cCategorie, AReussi ? RS_PrioriteInfo() : RS_PrioriteErreur(), ExportVelmaraAuto_RS_Titre(),
                   !ADetail.isEmpty() ? ADetail : AReussi ? ExportSQL_RS_Succes() : ExportSQL_RS_Echec(),
                   1);
}

// The hosting number of the base's main establishment (else the first one).
QString NumeroHebergement(TBaseXiKS& ABase) {
  QString numero;
  bool principal = false;
  for (const uint32_t n : ABase.XiEtablissement()->GetNumerosArticles()) {
    const TypeEtablissement& e = ABase.XiEtablissement()->Lire(n);
    if (principal) break;
    // Rank 0 wins even with an empty number; until it is met, the first non-empty number is held.
    // Ranks 1 "A", 2 "B" give "A"; ranks 1 "A", 0 "" give "".
    if (e.RangEtablissement == 0 || numero.isEmpty()) numero = e.NumeroHebergement;
    principal = e.RangEtablissement == 0;
  }
  // Trimmed so that a number made of spaces counts as none for the caller's isEmpty test.
  return numero.trimmed();
}

// The groups the export made, created for real with their components.
void RecreerGroupes(TBaseXiKS& ABase, const TListeGroupesEtCompositions& AGroupes) {
  const Ptr<IServiceGroupe> service = ServiceGroupe(ABase);
  for (const TGroupeEtComposition& g : AGroupes) {
    uint32_t groupe = 0;
    try {
      service->Creer(QString(), g.FNomGroupe, 0, 0x808080, groupe);
    } catch (const Exception&) {
      continue;  // a namesake made since: the next export finds or makes its own
    }
    // A creation that raised nothing but gave no number leaves 0, and there is then no group to
    // attach components to.
    if (groupe == 0) continue;
    for (int32_t i = 0; i < g.FTableComposants->Nombre(); ++i) {
      try {
        service->AjouterComposante(g.FTableComposants->GetElement0(i), groupe);
      } catch (const Exception&) {
        // A component the services refuse stays out; the others go in.
      }
    }
  }
}

}  // namespace

bool ExporterVersVelmaraDossierAuto(TBaseXiKS& ABase, const TParametresExportAutoVelmara& ARecord) {
  // Keeping is passed to the export as 2 and dropping as 1; the value 0, which asks, is not used
  // since nobody is there to answer.
  const bool conserver = ARecord.GestionGroupe == TypeGestionGroupeExportVersVelmara::GGEP_ConservationDansListeGroupe;
  TListeGroupesEtCompositions groupes;
  bool reussi = false;
  try {
    reussi = ExporterVersVelmaraDepuis(ABase, ARecord.Repertoire, conserver ? 2 : 1, groupes, Now());
    // Without a successful export the base is left alone, even if the list already holds groups.
    if (reussi && conserver) RecreerGroupes(ABase, groupes);
  } catch (const Exception&) {
    Journaliser(false);
    throw;
  }
  Journaliser(reussi);
  return reussi;
}

void LancerExportAutoVelmara(TBaseXiKS& ABase, const TParametresExportAutoVelmara& ARecord,
                             TypeFrequenceImportExport AFrequence, const QStringList& ARacines) {
  // These first gates return without a journal line, so a task that is switched off or not due
  // leaves no trace.
  if (!ARecord.Actif || ARecord.Frequence != AFrequence || !FrequenceProgrammee(AFrequence)) return;
  if (ARecord.GestionGroupe != TypeGestionGroupeExportVersVelmara::GGEP_Suppression &&
      ARecord.GestionGroupe != TypeGestionGroupeExportVersVelmara::GGEP_ConservationDansListeGroupe)
    return;
  if (!ARecord.Repertoire.isEmpty()) {
    // Tested before the roots: a missing folder stays silent wherever it lies, while an existing
    // one outside the roots is journalled.
    if (!QFileInfo(ARecord.Repertoire).isDir()) return;
    if (!RepertoireSousRacines(ARecord.Repertoire, ARacines)) {
      Journaliser(false, QString(ExportVelmaraAuto_RS_HorsRacines()).replace(QStringLiteral("%s"), ARecord.Repertoire));
      return;
    }
    ExporterVersVelmaraDossierAuto(ABase, ARecord);
    return;
  }
  if (NumeroHebergement(ABase).isEmpty()) return;
  Journaliser(false, ExportVelmaraAuto_RS_HebergementIndisponible());
}

void EnregistrerExecutionAutoVelmara() {
  EntreesExecutionsAutomatiques().LancerExportAutoVelmara = [](TBaseXiKS& ABase, TNetBase*,
                                                               const TParametresExportAutoVelmara& ARecord,
                                                               TypeFrequenceImportExport AFrequence) {
    // The settings are looked up at each run, not at registration, so a change of roots applies to
    // the next run. If the cast fails, RacinesTacheAuto receives a null persistence.
    auto* parametres = dynamic_cast<TParametresBase*>(ABase.Parametres(TypeParametresKS::pkExportVelmara));
    LancerExportAutoVelmara(ABase, ARecord, AFrequence,
                            RacinesTacheAuto(TypeRacineTacheAuto::Export, parametres ? parametres->Persistance() : nullptr));
  };
}

}  // namespace ks
