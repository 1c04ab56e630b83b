#include "model/archives/GestionArchivageBase.h"

#include <utility>

#include "core/application/MessagesSimples.h"
#include "core/application/Progression.h"
#include "core/text/RoutinesTexte.h"
#include "model/archives/ConstructeurArchive.h"
#include "model/archives/ExtracteurArchive.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionArchivageBase, CompactageEnCours, "Compactage de la base en cours...")
KS_CHAINE_RESSOURCE(GestionArchivageBase, Patientez, "Patientez...")
KS_CHAINE_RESSOURCE(GestionArchivageBase, SuffixeArchive, "_Archive")
KS_CHAINE_RESSOURCE(GestionArchivageBase, DecompactageImpossibleTitre, "Impossible de décompacter !")
KS_CHAINE_RESSOURCE(GestionArchivageBase, DecompactageImpossible,
                    "Au moins un fichier de l'archive ne peut être décompacté dans le répertoire %s")

namespace {

const QString cExtensionArchiveAutoGAB = QStringLiteral(".arch.zip");

// A path cut after its last separator: its folder part (separator kept,
// empty for a bare name) and its file name.
std::pair<QString, QString> CouperGAB(const QString& AChemin) {
  const qsizetype separateur = AChemin.lastIndexOf(QLatin1Char('/'));
  return {AChemin.left(separateur + 1), AChemin.mid(separateur + 1)};
}

}  // namespace

QString NomArchiveManuelle(const QString& AFichierBase) {
  const auto [dossier, nom] = CouperGAB(AFichierBase);
  const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
  const QString radical = point < 0 ? nom : nom.left(point);
  const QString extension = point < 0 ? QString() : nom.mid(point + 1);
  return dossier + radical + QLatin1Char('(') + extension + QStringLiteral(").zip");
}

QString NomBaseRecuperee(const QString& AFichierArchive) {
  auto [dossier, nom] = CouperGAB(AFichierArchive);
  if (nom.endsWith(cExtensionArchiveAutoGAB, Qt::CaseInsensitive)) {
    nom.chop(cExtensionArchiveAutoGAB.size());
  } else if (const qsizetype point = nom.lastIndexOf(QLatin1Char('.')); point >= 0) {
    nom.truncate(point);
  }
  return dossier + nom + GestionArchivageBase_RS_SuffixeArchive() + QStringLiteral(".kal");
}

TypeFichiersAnnexesArchives AnnexesArchiveManuelle(bool AAvecDocumentsJoints, bool AAvecLettresTypes,
                                                   bool AAvecCourriersEnvoyes, bool AAvecPhotos) {
  using enum TypeFichierAnnexeArchive;
  TypeFichiersAnnexesArchives annexes{FAA_InternetCategorie};
  if (AAvecPhotos) annexes.Inclure(FAA_Photos);
  if (AAvecLettresTypes) annexes.Inclure(FAA_LettresTypes);
  if (AAvecCourriersEnvoyes) annexes.Inclure(FAA_CourriersArchives);
  // The attached documents carry the internship documents with them.
  if (AAvecDocumentsJoints) annexes.Inclure(FAA_DocumentsJoints);
  return annexes;
}

bool ArchiverBaseNonChargee(const QString& AFichierBase, const QString& AFichierZip, const QString& ACaption,
                            IProgression* AProgression, TypeFichiersAnnexesArchives AAnnexes) {
  try {
    std::unique_ptr<TConstructeurArchiveBaseSansProfils> constructeur =
        TConstructeurArchiveBaseSansProfils::CreateBaseNonChargee(AFichierBase, AAnnexes);
    if (AProgression) AProgression->ChangeTitre(ACaption);
    // What survives a crash: the zip is written beside its target and
    // renamed over it once whole; before that the target keeps what it held.
    constructeur->LancerConstruction(AFichierZip, AProgression);
    return true;
  } catch (const std::exception&) {
    // No message here: the caller reports the failure.
    return false;
  }
}

bool ExtraireArchive(const QString& AFichierArchive, const QString& ARepertoireDestination, bool ABaseChargee,
                     QString& ANomBase, const QString& AExtensionBase, IProgression* AProgression) {
  // Every annex location (the set's eight bits).
  TypeFichiersAnnexesArchives toutes;
  for (int i = 0; i < 8; ++i) toutes.Inclure(TypeFichierAnnexeArchive(i));
  try {
    TExtracteurArchiveBaseComplete extracteur(ABaseChargee, ARepertoireDestination, toutes, ANomBase);
    extracteur.SetExtensionBase(AExtensionBase);
    if (AProgression) AProgression->ChangeTitre(GestionArchivageBase_RS_Patientez());
    // First proven writable, then taken out: an unwritable destination
    // stops here with nothing written.
    extracteur.SimulerExtraction(AFichierArchive);
    // What survives a crash: the entries wait aside in the destination and
    // take their places only once all are out.
    extracteur.Extraire(AFichierArchive, false);
    if (ANomBase.isEmpty()) ANomBase = extracteur.NomBaseExtraite();
    return true;
  } catch (const std::exception&) {
    AfficherInformation(Format(GestionArchivageBase_RS_DecompactageImpossible(), ARepertoireDestination),
                        GestionArchivageBase_RS_DecompactageImpossibleTitre());
    return false;
  }
}

}  // namespace ks
