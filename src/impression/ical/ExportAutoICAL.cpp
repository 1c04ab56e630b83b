/*
 * Runs one unattended iCalendar export for one kind of resource and turns its outcome into a
 * journal entry. ExporterICALAutomatique reads the kind's parameters, leaves without a trace if
 * the run is not due, then checks the key, the frequency and the folder before it loads the
 * options and hands the resource list to TExportIcalKS. The helpers above it build that list, vet
 * the folder and write the entry. The steps depend on their order: unreadable parameters are
 * reported even for an inactive kind, and the folder is created only once the cheaper conditions
 * hold.
 */
#include "impression/ical/ExportAutoICAL.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/base/ParametresBase.h"
#include "impression/ical/CibleEtOptionsICAL.h"
#include "impression/ical/SupExportICAL.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// LectureParametresImpossible starts with a colon because it is appended to Echec to make one
// detail text.
KS_CHAINE_RESSOURCE(ExportAutoICAL, Titre, "Export des emplois du temps au format ical")
KS_CHAINE_RESSOURCE(ExportAutoICAL, Succes, "Succès de l'opération")
KS_CHAINE_RESSOURCE(ExportAutoICAL, Echec, "Echec de l'opération")
KS_CHAINE_RESSOURCE(ExportAutoICAL, LectureParametresImpossible, ": Lecture parametres impossible")

namespace {

using GI = TypeGenreRessourceImp;
using F = TypeFrequenceImportExport;

const QString cCategorieExportAutoIcal = QStringLiteral("Export");

// With no event journal registered the outcome is dropped and the export goes on as usual.
void JournaliserExportAutoIcal(bool AReussi, const QString& ADetail) {
  Ptr<IJournauxEvenements> journaux;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux)) return;
  journaux->EcrireEvenementJournaux(cCategorieExportAutoIcal, AReussi ? RS_PrioriteInfo() : RS_PrioriteErreur(),
                                    ExportAutoICAL_RS_Titre(), ADetail, 1);
}

TypeRessourceImp RessourceImp(uint32_t ANumero, GI AGenre) {
  TypeRessourceImp r;
  r.Init(ANumero, AGenre);
  return r;
}

// The resources of the kind, in ascending number (with the options' TD
// groups and options, or components of the groups).
std::vector<TypeRessourceImp> RessourcesAExporter(TBaseXiKS& ABase, GI AGenre, bool AAvecTDOptions) {
  std::vector<TypeRessourceImp> liste;
  // Subjects and students have tables of their own; the other kinds share XiRessource and are
  // picked out by their genre.
  if (AGenre == GI::MatiereImp) {
    for (const uint32_t m : ABase.XiMatiere()->Numeros()) liste.push_back(RessourceImp(m, GI::MatiereImp));
    return liste;
  }
  if (AGenre == GI::EleveImp) {
    for (const uint32_t e : ABase.XiEleve()->Numeros()) liste.push_back(RessourceImp(e, GI::EleveImp));
    return liste;
  }
  TXiRessource& ressources = *ABase.XiRessource();
  const TCardinalDynArray siennes = ressources.IdentsParGenre(TConvertGenreImp::GenreImpToGenreRessource(AGenre));
  for (const uint32_t r : siennes) liste.push_back(RessourceImp(r, AGenre));
  if (!AAvecTDOptions) return liste;
  // Each added resource takes the kind of its own row, since the additions mix TD groups and
  // options under one AGenre. A number without a row is skipped.
  const auto ajouterAvecSonGenre = [&](const TCardinalDynArray& ANumeros) {
    for (const uint32_t r : ANumeros)
      if (const TypeRessource* ressource = RangeeOuNil(ressources, r))
        liste.push_back(RessourceImp(r, TConvertGenreImp::GenreRessourceToGenreImp(ressource->Genre)));
  };
  if (AGenre == GI::ClasseImp)
    ajouterAvecSonGenre(ressources.IdentsParGenres({TypeGenreRessource::TD, TypeGenreRessource::Option}));
  else if (AGenre == GI::GroupeImp)
    ajouterAvecSonGenre(ABase.Requetes().Ressources->ListeComposantesDeRessources(siennes));
  return liste;
}

// The folder exists or is made; it must lie under the roots of the base's exports.
bool RepertoireExportAutoIcal(const QString& ARepertoire, const QStringList& ARacines) {
  // The roots are checked before the disk is touched, so a refused path leaves no folder behind.
  // An existing plain file of that name is refused too.
  if (ARepertoire.isEmpty() || !RepertoireSousRacines(ARepertoire, ARacines)) return false;
  const QFileInfo info(ARepertoire);
  if (info.exists()) return info.isDir();
  return QDir().mkpath(ARepertoire);
}

}  // namespace

bool ExporterICALAutomatique(TBaseXiKS& ABaseXiKS, TypeGenreRessourceImp AGenre, TypeFrequenceImportExport AFrequence,
                             bool AForcer) {
  TParametresBase* jeu = ABaseXiKS.Parametres(TypeParametresKS::pkExportICAL);
  auto* parametres = dynamic_cast<IParametresExportICAL*>(jeu);
  bool actif = false;
  F frequence = F::FE_Fermeture;
  try {
    // A null or foreign parameter set takes the same path as a getter that throws. The message of
    // this exception is not used: the handler composes its own.
    if (!parametres) throw Exception(ExportAutoICAL_RS_LectureParametresImpossible());
    actif = parametres->GetActif(AGenre);
    frequence = parametres->GetFrequence(AGenre);
  } catch (const Exception&) {
    JournaliserExportAutoIcal(false, ExportAutoICAL_RS_Echec() + ExportAutoICAL_RS_LectureParametresImpossible());
    return false;
  }
  if (!actif && !AForcer) return false;
  if (!AForcer && frequence != AFrequence) return false;
  // Stays false through each refused condition below and for an empty list, so those runs end in
  // the failure entry at the bottom.
  bool reussi = false;
  try {
    const QString cle = CleExportAutoIcal(AGenre);
    // A run at closing passes the frequency test above when called with FE_Fermeture, but is not
    // timed, so without AForcer it ends as a failure.
    const bool programmee = frequence == F::FE_HeureFixe || frequence == F::FE_IntervalleRegulier;
    IPersistanceParametresBase* persistance = jeu->Persistance();
    const QString repertoire = parametres->GetRepertoire(AGenre);
    // The folder test comes last because it may create the folder.
    if (!cle.isEmpty() && (AForcer || programmee) &&
        RepertoireExportAutoIcal(repertoire, RacinesTacheAuto(TypeRacineTacheAuto::Export, persistance))) {
      const QString fichierBase = persistance ? persistance->NomFichierBase() : QString();
      // Without a base file there is no settings file: the defaults.
      const std::unique_ptr<TOptionsCibleICALKS> options = LireOptionsExportAutoIcal(
          fichierBase.isEmpty() ? QString() : NomFichierExportAutoIcal(fichierBase, false), cle);
      TypeDomaine annee;
      annee.AjouterIntervalle(1, 52);
      TExportIcalKS export_(ABaseXiKS, annee, repertoire, false, options->GestionFuseauHoraire(),
                            AGenre == GI::EleveImp, options->IgnorerCalendrierVide(),
                            TMethodesFuseauHoraire::FuseauDuProcessus(),
                            options->FormatRFC5545() ? TypeProfilICal::RFC5545 : TypeProfilICal::CommeSpecifie);
      // The exporter receives pointers into options, which must therefore outlive it; being
      // declared first, options is destroyed after export_.
      export_.SetRendus(&options->RenduEvenement(), &options->RenduCours());
      const std::vector<TypeRessourceImp> liste = RessourcesAExporter(ABaseXiKS, AGenre, options->AvecTDOptions());
      if (!liste.empty())
        reussi = export_.GenererICALTableauRessource(liste, options->FiltreCours(),
                                                     parametres->GetNomFichierAvecUID(AGenre),
                                                     parametres->GetNomFichierAvecCleUnique(AGenre));
    }
  } catch (...) {
    // Journalled before the rethrow, which skips the entry at the end: a run that throws still
    // leaves a single entry.
    JournaliserExportAutoIcal(false, ExportAutoICAL_RS_Echec());
    throw;
  }
  JournaliserExportAutoIcal(reussi, reussi ? ExportAutoICAL_RS_Succes() : ExportAutoICAL_RS_Echec());
  return reussi;
}

}  // namespace ks
