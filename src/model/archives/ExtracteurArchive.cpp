/*
 * Walks a zip archive once per request, to check it, simulate its extraction or extract it. The
 * walk opens the archive, reads the descriptor into shared members, then hands the reader and the
 * descriptor's root to the locations in the order they were added. The full-base extractor fills
 * that list in its constructor and has its own path for a zip without valid descriptor. The
 * getters describe the last walk, and by then the reader is closed. The simulator at the end
 * stands apart: it tries one target path on the real file system and removes what it made.
 */
#include "model/archives/ExtracteurArchive.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "model/archives/ConstructeurArchive.h"

namespace ks {

// Two placeholder styles are in use: Format fills %d and %s, while QString::arg fills %1 and %2. A
// text and the call that fills it must change together.
KS_CHAINE_RESSOURCE(ExtracteurArchive, ArchiveInvalide, "Ce fichier n'est pas un fichier archive valide.")
KS_CHAINE_RESSOURCE(ExtracteurArchive, RepertoireNonCree, "Le répertoire d'extraction n'a pu être créé")
KS_CHAINE_RESSOURCE(ExtracteurArchive, TitreExtraction, "Extraction d'archive")
KS_CHAINE_RESSOURCE(ExtracteurArchive, TraitementInattendu, "Extraction attendue mais AProcessType = %d")
KS_CHAINE_RESSOURCE(ExtracteurArchive, EchecExtraction, "Echec de l'extraction de %s dans %s")
KS_CHAINE_RESSOURCE(ExtracteurArchive, CheminHorsDestination, "Le chemin %1 sort du répertoire d'extraction %2")
KS_CHAINE_RESSOURCE(ExtracteurArchive, FichierNonInscriptible, "Le fichier %1 ne peut être écrit : %2")

namespace extracteur_archive {

// A descriptor is a few hundred bytes: a larger one is no descriptor.
constexpr int64_t cTailleMaxDescriptif = 1 << 20;

// With no journal service registered the message is dropped silently, so a failure to journal does
// not disturb an extraction.
void Journaliser(const QString& ADetail) {
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                      ExtracteurArchive_RS_TitreExtraction(), ADetail, 1);
}

// The numbers of the "TypeVersion" element under ANoeud (none: an empty
// version); a number that is not an integer raises EConvertError.
TypeVersion LireVersion(const TNoeudXml& ANoeud) {
  TypeVersion version;
  const TNoeudXml typeVersion = ANoeud.PremierElementEnfant(QStringLiteral("TypeVersion"));
  if (!typeVersion) return version;
  // The path is relative to the element passed as second argument, so "Numero" elements elsewhere
  // in the document are not picked up. Numbers 7 then 2 give the version {7, 2}.
  for (const TNoeudXml& texte : TDocumentXml::DocumentDe(typeVersion)->Selectionner(QStringLiteral("Numero/text()"),
                                                                                     typeVersion))
    version.Numeros.push_back(uint8_t(StrToInt(texte.Valeur().trimmed())));
  return version;
}

// The folder part of a path, without its final '/'.
QString DossierDuFichier(const QString& AChemin) {
  // "/a/b" gives "/a", "/a" gives "/" (the root keeps its slash) and "a" gives an empty string.
  // "/" gives itself, which is how a caller climbing the parents knows it has reached the top.
  const qsizetype barre = AChemin.lastIndexOf(u'/');
  return barre <= 0 ? AChemin.left(barre + 1) : AChemin.left(barre);
}

}  // namespace extracteur_archive

// ---------------------------------------------------------------------------

TExtracteurArchive::TExtracteurArchive(TDecompresseurLibzip* AAbUnZipper,
                                       TConstructeurDescriptif* AConstructeurDescriptif)
    : FAbUnZipper(AAbUnZipper),
      FConstructeurDescriptifAbsent(AConstructeurDescriptif),
      FDescriptif(std::make_unique<TDocumentXml>()) {
  // A reader handed in keeps its own event handlers. The count is changed only by the two handlers
  // below, so NombreExtraits stays 0 in that case.
  if (FAbUnZipper) return;
  FZipperPropre = InstancierZipperParDefaut();
  FAbUnZipper = FZipperPropre.get();
  // The handlers capture this, which holds because the reader is owned by this object and the
  // extractor cannot be copied.
  FAbUnZipper->SurConfirmation = [this](const QString& ANom, TypeTraitementElementZip ATraitement) {
    if (ANom != cNomDescriptifArchive) ++FNombreExtraits;
    // An unexpected treatment is journalled, but the entry is still accepted by the return below.
    if (ATraitement != TypeTraitementElementZip::ttzExtraction)
      extracteur_archive::Journaliser(Format(ExtracteurArchive_RS_TraitementInattendu(), int32_t(ATraitement)));
    return true;
  };
  // Takes back the count made at confirmation, so an entry confirmed and then failed adds 0. The
  // descriptor is left out on both sides to keep the two in balance.
  FAbUnZipper->SurEchec = [this](const QString& ANom, const QString&) {
    if (ANom != cNomDescriptifArchive) --FNombreExtraits;
    // A file that could not be restored is an anomaly, not an information.
    extracteur_archive::Journaliser(
        Format(ExtracteurArchive_RS_EchecExtraction(), ANom, FAbUnZipper->RepertoireBase()));
  };
}

// Defined here because the header only forward-declares the reader and the XML document, and
// unique_ptr needs their complete types to delete them.
TExtracteurArchive::~TExtracteurArchive() = default;

std::unique_ptr<TDecompresseurLibzip> TExtracteurArchive::InstancierZipperParDefaut() {
  return std::make_unique<TDecompresseurLibzip>();
}

// The order of the calls is the order in which the walk runs the locations.
void TExtracteurArchive::AjouterEmplacement(std::unique_ptr<TEmplacementAArchiver> AEmplacementAArchiver) {
  FListeEmplacements.push_back(std::move(AEmplacementAArchiver));
}

void TExtracteurArchive::Extraire(const QString& ANomArchive, bool AnalyserCoherenceSeulement) {
  ParcourirArchive(ANomArchive, AnalyserCoherenceSeulement ? TypeParcoursExtraction::TPE_PourAnalyseCoherence
                                                          : TypeParcoursExtraction::TPE_PourExtraction);
}

void TExtracteurArchive::SimulerExtraction(const QString& ANomArchive) {
  ParcourirArchive(ANomArchive, TypeParcoursExtraction::TPE_PourSimulation);
}

void TExtracteurArchive::DescriptifLu(const TNoeudXml&) {}

void TExtracteurArchive::TraiterArchiveSansDescriptif(bool) {
  throw Exception(ExtracteurArchive_RS_ArchiveInvalide());
}

void TExtracteurArchive::ParcourirArchive(const QString& ANomArchive, TypeParcoursExtraction ATypeParcours) {
  if (ATypeParcours == TypeParcoursExtraction::TPE_PourMiseTags) {
    // Marks the entries of an archive still open; there is none once a walk has ended.
    if (!FAbUnZipper->EstOuverte()) return;
    FAbUnZipper->EffacerMarques();
    if (!FDescriptifValide) return;
    for (const auto& emplacement : FListeEmplacements)
      emplacement->ExecuteExtraction(FAbUnZipper, FDescriptif->ElementDocument(), ATypeParcours);
    return;
  }
  // Declared before the closing guard, hence destroyed after it: the archive is closed while the
  // stream it reads from still exists.
  TFileStream flux(ANomArchive, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
  // Whatever happens, the archive is closed, and what an extraction left
  // aside is dropped.
  struct TFermeture {
    TDecompresseurLibzip* UnZipper;
    // Runs on the early return of a check as well as on any exception, including one raised by the
    // opening itself.
    ~TFermeture() { UnZipper->Fermer(); }
  } fermeture{FAbUnZipper};
  // The same extractor may walk several times, for instance a simulation followed by the
  // extraction, so the count restarts here.
  FNombreExtraits = 0;
  FAbUnZipper->OuvrirArchiveDepuisStream(&flux);
  LireDescriptif();
  const bool extraction = ATypeParcours == TypeParcoursExtraction::TPE_PourExtraction;
  if (FDescriptifValide) {
    const TNoeudXml racine = FDescriptif->ElementDocument();
    DescriptifLu(racine);
    // Leaves before DebuterExtraction and before any location runs: with a valid descriptor, a
    // check stops at reading it.
    if (ATypeParcours == TypeParcoursExtraction::TPE_PourAnalyseCoherence) return;
    if (extraction) FAbUnZipper->DebuterExtraction();
    for (const auto& emplacement : FListeEmplacements)
      emplacement->ExecuteExtraction(FAbUnZipper, racine, ATypeParcours);
  } else {
    // Checking only goes on here as an extraction would.
    const bool simulation = ATypeParcours == TypeParcoursExtraction::TPE_PourSimulation;
    if (!simulation) FAbUnZipper->DebuterExtraction();
    TraiterArchiveSansDescriptif(simulation);
  }
  // Reached only when nothing has raised; an exception goes straight to the closing guard and the
  // entries set aside never take their places. A simulation also ends here, without a
  // DebuterExtraction before it.
  FAbUnZipper->ValiderExtraction();
}

void TExtracteurArchive::LireDescriptif() {
  // Everything is reset first, so that a failure at any later step leaves an invalid, empty
  // descriptor and not the one of the previous walk.
  FDescriptifValide = false;
  FVersionLogicielEcrivain = TypeVersion();
  FDescriptif = std::make_unique<TDocumentXml>();
  const int32_t index = FAbUnZipper->IndexElement(cNomDescriptifArchive);
  TMemoryStream flux;
  try {
    // An entry over the limit (1,048,576 bytes) is not extracted at all. The stream then stays
    // empty, as for a missing entry, and the builder below gets its chance.
    if (index >= 0 && FAbUnZipper->Elements()[std::size_t(index)].Taille <= extracteur_archive::cTailleMaxDescriptif)
      FAbUnZipper->ExtraireElementDansFlux(index, &flux);
    // Any content at all settles the matter here: a wrong root or unreadable XML makes the
    // descriptor invalid without calling the builder, which serves only a missing, empty or
    // oversized one.
    if (flux.Size() > 0) {
      std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(
          QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size())));
      const TNoeudXml racine = document->ElementDocument();
      const bool valide = racine && racine.Nom() == cRacineDescriptifArchive;
      const TNoeudXml version = racine ? racine.PremierElementEnfant(cElementVersionEcrivain) : TNoeudXml();
      // Read into a local before the members change, because a number such as "sept" raises: the
      // catch then leaves the members as reset above. A document with another root is still kept,
      // with its version, but marked invalid.
      TypeVersion lue = version ? extracteur_archive::LireVersion(version) : TypeVersion();
      FDescriptif = std::move(document);
      FVersionLogicielEcrivain = std::move(lue);
      FDescriptifValide = valide;
      return;
    }
  } catch (const Exception&) {
    // A descriptor that cannot be read is no descriptor.
    return;
  }
  // The builder fills the empty document in place; the writer's version stays empty, since no
  // descriptor gave one.
  if (FConstructeurDescriptifAbsent)
    FDescriptifValide = FConstructeurDescriptifAbsent->ConstruireDescriptif(FAbUnZipper, FDescriptif.get(),
                                                                            FConstructeurDescriptifAbsent->ExtBase());
}

// ---------------------------------------------------------------------------

TExtracteurArchiveBaseComplete::TExtracteurArchiveBaseComplete(bool ABaseChargee,
                                                               const QString& ADestinationBaseExtraite,
                                                               TypeFichiersAnnexesArchives AFichiersAnnexesArchives,
                                                               const QString& ANouveauNomBase)
    : FBaseChargee(ABaseChargee),
      FNouveauNomBase(ANouveauNomBase.isEmpty() ? QString() : VerifierNomFichierSimple(ANouveauNomBase)),
      FDestinationBaseExtraite(ADestinationBaseExtraite) {
  using enum TypeFichierAnnexeArchive;
  std::unique_ptr<TEmplacementAArchiver_Base> base =
      FNouveauNomBase.isEmpty() ? TEmplacementAArchiver_Base::CreateForExtraction()
                                : TEmplacementAArchiver_Base::CreateForExtractionAvecInfos(FNouveauNomBase);
  if (!ADestinationBaseExtraite.isEmpty()) base->SetDestinationExtraction(ADestinationBaseExtraite);
  // The base goes first, so it is also the first to fail when the destination cannot be used.
  AjouterEmplacement(std::move(base));
  // The path of the renamed base without its extension, under which the annexes go: "Restaure" and
  // "Lycee2" put the photos in "Restaure/Lycee2/PHOTO".
  const QString nouvelleBase = TPath::Make(ADestinationBaseExtraite, FNouveauNomBase);
  if (AFichiersAnnexesArchives.Contient(FAA_Photos))
    AjouterEmplacement(TEmplacementAArchiver_Photos::CreateForExtraction(nouvelleBase));
  if (AFichiersAnnexesArchives.Contient(FAA_LettresTypes))
    AjouterEmplacement(TEmplacementAArchiver_Courriers::CreateForExtraction(nouvelleBase));
  // One flag stands for two locations, attached documents and internship documents.
  if (AFichiersAnnexesArchives.Contient(FAA_DocumentsJoints)) {
    AjouterEmplacement(TEmplacementAArchiver_DocJoints::CreateForExtraction(nouvelleBase));
    AjouterEmplacement(TEmplacementAArchiver_DocStage::CreateForExtraction(nouvelleBase));
  }
  if (AFichiersAnnexesArchives.Contient(FAA_CourriersArchives))
    AjouterEmplacement(TEmplacementAArchiver_Archives::CreateForExtraction(nouvelleBase));
}

void TExtracteurArchiveBaseComplete::DescriptifLu(const TNoeudXml&) {}

// With a valid descriptor the answer is the stored name, even after a renaming: "Lycee" gives
// "Lycee.kal" though the file was extracted as "Lycee2.kal". Without one, the answer depends on
// whether the archive is still open.
QString TExtracteurArchiveBaseComplete::NomBaseExtraite() {
  if (DescriptifValide()) {
    const TNoeudXml emplacement =
        Descriptif()->SelectionnerPremier(QStringLiteral("//%1/@%2").arg(QStringLiteral("Base"), cAttributEmplacement));
    return emplacement ? emplacement.Valeur() + FExtensionBase : QString();
  }
  TDecompresseurLibzip* unZipper = UnZipper();
  // The walk has closed the archive: the name its extraction found.
  if (!unZipper->EstOuverte()) return FNomBaseSansDescriptif;
  // Earlier marks are cleared so that only the pattern's matches count; the first match in archive
  // order is the base.
  unZipper->EffacerMarques();
  unZipper->MarquerElements(u'*' + FExtensionBase);
  for (const TypeElementZip& element : unZipper->Elements())
    if (element.Marque) return element.Nom;
  return {};
}

void TExtracteurArchiveBaseComplete::TraiterArchiveSansDescriptif(bool ASimulation) {
  TDecompresseurLibzip* unZipper = UnZipper();
  unZipper->SetRepertoireBase(FDestinationBaseExtraite);
  // Must be asked while the archive is open, as it is during the walk; once closed,
  // NomBaseExtraite only returns the field set on the next line.
  QString ancienNom = NomBaseExtraite();
  FNomBaseSansDescriptif = ancienNom;
  // "LYCEE.kal" becomes "LYCEE". An empty name, when the zip holds no base, stays empty.
  ancienNom.chop(std::min(ancienNom.size(), FExtensionBase.size()));
  // The test on the old name matters too: QString::replace with an empty search text would insert
  // the new name between all the characters.
  if (!ancienNom.isEmpty() && !FNouveauNomBase.isEmpty())
    FNomBaseSansDescriptif.replace(ancienNom, FNouveauNomBase, Qt::CaseInsensitive);
  if (ASimulation) return;
  const std::vector<TypeElementZip>& elements = unZipper->Elements();
  // The position in Elements is the index ExtraireElement expects. With "LYCEE" as old name and
  // "Nouveau" as new one, "lycee/PHOTO/lycee_1.jpg" goes out as "Nouveau/PHOTO/Nouveau_1.jpg".
  for (int32_t i = 0; i < int32_t(elements.size()); ++i) {
    QString nom = elements[std::size_t(i)].Nom;
    // Without a new name the stored names stay (an empty one would erase the old name).
    if (!ancienNom.isEmpty() && !FNouveauNomBase.isEmpty()) nom.replace(ancienNom, FNouveauNomBase, Qt::CaseInsensitive);
    unZipper->ExtraireElement(i, nom);
  }
}

// ---------------------------------------------------------------------------

void TSimulateurExtraction::SimulerExtractionFichier(const QString& ARepertoireDestination, const QString& ANomFichier) {
  QString cible;
  if (!ResoudreSousRacine(ARepertoireDestination, ANomFichier, cible))
    throw EArchiveRefusee(ExtracteurArchive_RS_CheminHorsDestination().arg(ANomFichier, ARepertoireDestination));
  // The missing folders, from the top; each one made is removed at the end.
  QStringList manquants;
  QString dossier = extracteur_archive::DossierDuFichier(cible);
  // Climbs to the nearest existing ancestor. If only "/x" exists, a file in "/x/a/b" gives the
  // list "/x/a", "/x/a/b", parents first as creation needs.
  while (!dossier.isEmpty() && !TPath::Exists(dossier)) {
    manquants.prepend(dossier);
    const QString parent = extracteur_archive::DossierDuFichier(dossier);
    if (parent == dossier) break;
    dossier = parent;
  }
  std::vector<QString> crees;
  struct TNettoyage {
    std::vector<QString>& Crees;
    ~TNettoyage() {
      // Last made, first deleted, since a folder has to lose its subfolder before it can go. The
      // guard runs on every exit, so a failure halfway also removes the folders already made.
      for (auto it = Crees.rbegin(); it != Crees.rend(); ++it) TDirectory::Delete(*it, false);
    }
  } nettoyage{crees};
  // The nearest existing ancestor may be a file, under which no folder can be made.
  if (!dossier.isEmpty() && !TDirectory::Exists(dossier) && manquants.size() > 0)
    throw Exception(ExtracteurArchive_RS_RepertoireNonCree());
  for (const QString& manquant : manquants) {
    if (!TDirectory::CreateDirectory(manquant)) throw Exception(ExtracteurArchive_RS_RepertoireNonCree());
    // Recorded only once made, so the cleanup does not touch a folder that was there before.
    crees.push_back(manquant);
  }
  // Also covers the case where nothing was missing but the direct parent is a file, which the test
  // above lets through.
  if (!TDirectory::Exists(extracteur_archive::DossierDuFichier(cible)))
    throw Exception(ExtracteurArchive_RS_RepertoireNonCree());
  try {
    if (TPath::Exists(cible)) {
      // A file already there is proved writable without being changed.
      TFileStream fichier(cible, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfAucunRefus);
      return;
    }
    {
      // The inner block closes the new file before it is deleted, and the folders can be removed
      // only once it is gone.
      TFileStream fichier(cible, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
    }
    if (!TFile::Delete(cible))
      throw EInOutError(ExtracteurArchive_RS_FichierNonInscriptible().arg(cible, QString()));
  } catch (const EFileStreamError& e) {
    // Turns a stream failure into the input/output error callers expect, keeping the system's
    // reason in the message.
    throw EInOutError(ExtracteurArchive_RS_FichierNonInscriptible().arg(cible, e.Message()));
  }
}

KS_CLASSE_DEFINIE(TConstructeurDescriptif)
KS_CLASSE_DEFINIE(TExtracteurArchive)
KS_CLASSE_DEFINIE(TExtracteurArchiveBaseComplete)
KS_CLASSE_DEFINIE(TSimulateurExtraction)

}  // namespace ks
