/*
 * Puts the base, its companion folders, the event journal and the users' profiles into a zip, and
 * finds them again from the XML descriptor. When building, adding the files comes before writing
 * the descriptor: the companion folders, the journal and the profiles record in a flag whether
 * anything was added, and write an element only then. When reading, one walk finds a location's
 * element and passes each "Emplacement" value to a virtual method, which chooses the masks and
 * names and hands over to a shared routine. That routine marks the matching zip entries, then
 * extracts or simulates the marked ones. The marks and the base folder live in the compressor or
 * decompressor shared by the locations, so they must be set again before they are relied on.
 */
#include "model/archives/EmplacementsArchive.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/system/CompresseurLibzip.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/archives/ExtracteurArchive.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"

namespace ks {

KS_CHAINE_RESSOURCE(EmplacementsArchive, BaseUtilisateurs, "BaseUtilisateurs")
KS_CHAINE_RESSOURCE(EmplacementsArchive, FichiersBaseNonAjoutes,
                    "Les fichiers de la base %s n'ont pu être ajoutés à l'archive")

namespace emplacements_archive {

// The folder part of a path, without its final '/' (empty when there is none).
QString DossierDe(const QString& AChemin) {
  // The root is kept as "/": "/d/Lycee.x" gives "/d" and "/Lycee.x" gives "/", since an empty
  // result would read as a relative path. Only '/' separates here, not '\'.
  const qsizetype barre = AChemin.lastIndexOf(u'/');
  return barre < 0 ? QString() : barre == 0 ? QStringLiteral("/") : AChemin.left(barre);
}

// The file part of a path.
QString FichierDe(const QString& AChemin) { return AChemin.mid(AChemin.lastIndexOf(u'/') + 1); }

// The file part without its extension (from the last '.'), not trimmed.
QString NomSansExtension(const QString& AChemin) {
  // The folder is cut off first, so a dot in a folder name is never taken for the extension. Only
  // the last extension goes: "/d.1/Lycee.old.x" gives "Lycee.old".
  const QString nom = FichierDe(AChemin);
  const qsizetype point = nom.lastIndexOf(u'.');
  return point < 0 ? nom : nom.left(point);
}

// The string stays empty if the configuration sets nothing for the kind; AncienNomBase tests for
// that case.
QString SousRepertoire(uint32_t AGenre) {
  QString sousRepertoire;
  TConfigurationFichierExterneKS::SousRepertoireDuGenre(AGenre, sousRepertoire);
  return sousRepertoire;
}

// The attribute written here is what ExecuteExtraction selects on, so an element made without it
// is not walked.
TNoeudXml AjouterElementEmplacement(TNoeudXml AParent, const QString& ANom, const QString& AEmplacement) {
  TNoeudXml element = AParent.AjouterElement(ANom);
  element.SetAttribut(cAttributEmplacement, AEmplacement);
  return element;
}

}  // namespace emplacements_archive

// ---------------------------------------------------------------------------

TEmplacementAArchiver::TEmplacementAArchiver() = default;

// Defined here, where Stream.h is included: the header only declares TMemoryStream, and unique_ptr
// needs the complete type to delete it.
TEmplacementAArchiver::~TEmplacementAArchiver() = default;

// By default a marking walk does nothing. The base, the journal and the profiles keep this; the
// companion folders override it.
void TEmplacementAArchiver::MarquerElements(TDecompresseurLibzip*, const QString&, const TNoeudXml&, const QString&) {}

// The folders in the name are renamed together with the file. With "Lycee" replaced by "College",
// "Lycee\PHOTO\lycee1.jpg" becomes "College\PHOTO\College1.jpg"; ".jpg" is left out of the
// replacement.
void TEmplacementAArchiver::AdapterNomFichier(QString& ANomFichier, const QString& AAncienNom,
                                              const QString& ANouveauNom) {
  // Replacing an empty string in a QString would insert the new name around every character.
  if (AAncienNom.isEmpty()) return;
  const qsizetype point = ANomFichier.lastIndexOf(u'.');
  const qsizetype barre = std::max(ANomFichier.lastIndexOf(u'/'), ANomFichier.lastIndexOf(u'\\'));
  // A dot counts as the start of the extension only after the last separator, of either sort. In
  // "a.b\fichier" the dot belongs to the folder, so the whole name is open to replacement.
  const qsizetype finNom = point > barre ? point : ANomFichier.size();
  QString nom = ANomFichier.left(finNom);
  nom.replace(AAncienNom, ANouveauNom, Qt::CaseInsensitive);
  ANomFichier = nom + ANomFichier.mid(finNom);
}

void TEmplacementAArchiver::ApresParcours(TypeParcoursExtraction, const TNoeudXml&) {}

// This plain element has no "Emplacement"; the locations defined here override the method to add
// one.
TNoeudXml TEmplacementAArchiver::AjouterAuDescriptif(TNoeudXml AParent) {
  return AParent.AjouterElement(NomElementDescriptif());
}

// Dropping the owned stream is also what tells TraiterElements that the current one belongs to the
// caller and must not be replaced. The caller keeps AFlux alive for as long as the location may
// fill it or return it. With null, the next extraction into memory creates an owned stream again.
void TEmplacementAArchiver::SetStreamExtrait(TMemoryStream* AFlux) {
  FStreamPropre.reset();
  FStreamExtrait = AFlux;
}

// Only the first child of the root with the location's name is read. An archive without that
// element is not an error: the walk ends there, and ApresParcours is not called.
void TEmplacementAArchiver::ExecuteExtraction(TDecompresseurLibzip* AUnZipper, const TNoeudXml& ANoeudRacine,
                                              TypeParcoursExtraction ATypeParcoursExtraction) {
  if (ATypeParcoursExtraction == TypeParcoursExtraction::TPE_PourAnalyseCoherence) return;
  const TNoeudXml element = ANoeudRacine.PremierElementEnfant(NomElementDescriptif());
  if (!element) return;
  const TDocumentXml* document = TDocumentXml::DocumentDe(element);
  // The element itself and the elements nested in it are both taken, so one location may name
  // several places. The virtual methods receive the name of the location's element, even for a
  // nested node, and the node itself as a separate argument.
  for (const TNoeudXml& noeud :
       document->Selectionner(QStringLiteral("descendant-or-self::*[@%1]").arg(cAttributEmplacement), element)) {
    const QString emplacement = noeud.Attribut(cAttributEmplacement);
    switch (ATypeParcoursExtraction) {
      case TypeParcoursExtraction::TPE_PourExtraction:
        ExtraireElements(AUnZipper, element.Nom(), noeud, emplacement);
        break;
      case TypeParcoursExtraction::TPE_PourMiseTags:
        MarquerElements(AUnZipper, element.Nom(), noeud, emplacement);
        break;
      case TypeParcoursExtraction::TPE_PourSimulation:
        SimulerElements(AUnZipper, element.Nom(), noeud, emplacement);
        break;
      // Already ruled out at the top of the method; listed so that the switch covers the whole
      // enumeration.
      case TypeParcoursExtraction::TPE_PourAnalyseCoherence:
        break;
    }
  }
  // Called once for the whole element, after its last node; an exception from a node skips it.
  ApresParcours(ATypeParcoursExtraction, element);
}

// Works in two passes: the masks mark entries in the decompressor, then the marked entries are
// handled one by one. A marking walk stops after the first pass and leaves the marks in place for
// the caller, until the next call clears them.
void TEmplacementAArchiver::TraiterElements(TDecompresseurLibzip* AUnZipper, const QString& APrefixe,
                                            const QStringList& AMasques, TypeParcoursExtraction ATypeParcours,
                                            const QString& AAncienNom, const QString& ANouveauNom) {
  const bool memoire = ExtractionEnMemoire();
  // Simulation checks files to be written in a folder, so there is nothing to check for a
  // destination in memory.
  if (ATypeParcours == TypeParcoursExtraction::TPE_PourAnalyseCoherence ||
      (ATypeParcours == TypeParcoursExtraction::TPE_PourSimulation && memoire))
    return;
  // The decompressor is shared, so marks left by an earlier call would otherwise be extracted here
  // too, under the wrong names.
  AUnZipper->EffacerMarques();
  if (!memoire) {
    AUnZipper->SetRepertoireBase(FDestinationExtraction);
  } else if (!FStreamExtrait || FStreamPropre) {
    // An owned stream is replaced at each call, so two entries never run together in it; a pointer
    // obtained earlier from StreamExtrait is then no longer valid. A stream handed in by
    // SetStreamExtrait is kept and filled as it stands.
    FStreamPropre = std::make_unique<TMemoryStream>();
    FStreamExtrait = FStreamPropre.get();
  }
  try {
    // Marks add up over the masks. An entry that matches two of them is still handled once,
    // because the loop below goes over entries and not masks.
    for (const QString& masque : AMasques) AUnZipper->MarquerElements(APrefixe + masque);
    if (ATypeParcours == TypeParcoursExtraction::TPE_PourMiseTags) return;
    const std::vector<TypeElementZip>& elements = AUnZipper->Elements();
    for (int32_t i = 0; i < int32_t(elements.size()); ++i) {
      if (!elements[std::size_t(i)].Marque) continue;
      // A copy, since AdapterNomFichier changes its argument and the decompressor's list must keep
      // the stored name.
      QString nom = elements[std::size_t(i)].Nom;
      // An empty new name means extraction under the stored names. In memory no file is created,
      // so the stored name is kept there as well.
      if (!memoire && !ANouveauNom.isEmpty()) AdapterNomFichier(nom, AAncienNom, ANouveauNom);
      if (ATypeParcours == TypeParcoursExtraction::TPE_PourSimulation) {
        TSimulateurExtraction::SimulerExtractionFichier(FDestinationExtraction, nom);
      } else if (memoire) {
        // Only the first marked entry goes into memory: the stream holds one entry and the method
        // returns at once. The name is set before the extraction, so it is the name of the entry
        // tried even if that fails.
        FNomFichierExtrait = nom;
        AUnZipper->ExtraireElementDansFlux(i, FStreamExtrait);
        return;
      } else {
        AUnZipper->ExtraireElement(i, nom);
      }
    }
  } catch (const Exception&) {
    // An owned stream may be half filled, so it is dropped and StreamExtrait returns null
    // afterwards. A stream handed in stays with its owner, along with whatever was already written
    // to it. The exception goes on to the caller unchanged.
    if (FStreamPropre) {
      FStreamPropre.reset();
      FStreamExtrait = nullptr;
    }
    throw;
  }
}

// ---------------------------------------------------------------------------
// The base.

TEmplacementAArchiver_Base::TEmplacementAArchiver_Base(const QString& ANomBase, const QStringList& AExtensionsIgnorees,
                                                       bool AAvecFichiersUtilisateurs)
    : FNomBase(ANomBase), FExtensionsIgnorees(AExtensionsIgnorees), FAvecFichiersUtilisateurs(AAvecFichiersUtilisateurs) {}

std::unique_ptr<TEmplacementAArchiver_Base> TEmplacementAArchiver_Base::CreateForExtraction() {
  // The default constructor is private, which std::make_unique could not call; hence the direct
  // new.
  return std::unique_ptr<TEmplacementAArchiver_Base>(new TEmplacementAArchiver_Base);
}

std::unique_ptr<TEmplacementAArchiver_Base> TEmplacementAArchiver_Base::CreateForExtractionAvecInfos(
    const QString& ANouveauNomBase) {
  std::unique_ptr<TEmplacementAArchiver_Base> emplacement(new TEmplacementAArchiver_Base);
  emplacement->FNouveauNomBase = ANouveauNomBase;
  return emplacement;
}

QString TEmplacementAArchiver_Base::NomElementDescriptif() const { return QStringLiteral("Base"); }

// Two separate calls are needed because each replaces its own old name by its own new one. For a
// stored name "Lycee " with a final blank, the first call looks for "Lycee *.*" and the second for
// "Lycee\UTILISATEURS\*.*". Without a new name both keep the stored names.
void TEmplacementAArchiver_Base::Traiter(TDecompresseurLibzip* AUnZipper, const QString& AEmplacement,
                                         TypeParcoursExtraction ATypeParcours) {
  // The base file under the name as stored, the users' files under their
  // companion folder's name, which is trimmed of blanks.
  TraiterElements(AUnZipper, AEmplacement, {QStringLiteral("*.*")}, ATypeParcours, AEmplacement, FNouveauNomBase);
  const QString compagnon = Trim(AEmplacement);
  TraiterElements(AUnZipper, compagnon, {QStringLiteral("\\UTILISATEURS\\*.*")}, ATypeParcours, compagnon,
                  Trim(FNouveauNomBase));
}

void TEmplacementAArchiver_Base::ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString&, const TNoeudXml&,
                                                  const QString& AEmplacement) {
  Traiter(AUnZipper, AEmplacement, TypeParcoursExtraction::TPE_PourExtraction);
}

void TEmplacementAArchiver_Base::SimulerElements(TDecompresseurLibzip* AUnZipper, const QString&, const TNoeudXml&,
                                                 const QString& AEmplacement) {
  Traiter(AUnZipper, AEmplacement, TypeParcoursExtraction::TPE_PourSimulation);
}

void TEmplacementAArchiver_Base::Initialiser(TCompresseurLibzip* ACompresseur) {
  // AjouterALArchive of this class does not set the base folder itself, so this must run before
  // it. The journal sets another folder on the same compressor when it is added, so it should not
  // come in between.
  ACompresseur->SetRepertoireBase(emplacements_archive::DossierDe(FNomBase));
}

void TEmplacementAArchiver_Base::AjouterALArchive(TCompresseurLibzip* ACompresseur) {
  bool ajoutes = false;
  TNetBase* ouverte = GetNetBaseOuverte(0);
  // The paths are compared as exact strings: the open base spelled differently, for instance in
  // another letter case, is treated as a file that is not open.
  if (ouverte && ouverte->NomFichier() == FNomBase) {
    // The open base writes itself first, so that the archive holds it whole.
    Ptr<IResultat> erreur;
    ouverte->EcrireBase(nullptr, nullptr, erreur);
    // The write reports failure through the result object and not by throwing, so it is turned
    // into an exception here, before anything is zipped.
    if (erreur) throw EExceptionNet(erreur.get());
    ajoutes = ouverte->ZipperBase(ACompresseur, FAvecFichiersUtilisateurs);
  } else {
    ajoutes = TNetBase::ZipperFichiersBase(
        ACompresseur, TNetBase::ListerFichiersBase(FNomBase, nullptr, FAvecFichiersUtilisateurs), nullptr);
  }
  // An archive without its base would be no archive of it.
  if (!ajoutes)
    throw EExceptionNet(Nouveau<TErreur>(Format(EmplacementsArchive_RS_FichiersBaseNonAjoutes(), FNomBase)).get());
}

// Written without a test, since AjouterALArchive throws when the base could not be added. For
// "/d/Lycee.x" the element carries Emplacement="Lycee", the value Traiter later receives as its
// prefix.
TNoeudXml TEmplacementAArchiver_Base::AjouterAuDescriptif(TNoeudXml AParent) {
  return emplacements_archive::AjouterElementEmplacement(AParent, NomElementDescriptif(),
                                                         emplacements_archive::NomSansExtension(FNomBase));
}

// ---------------------------------------------------------------------------
// The companion folders of external files.

void TEmplacementAArchiver_FichierAssocie::Preparer(const QString& ANomBase, bool AExtraction) {
  // For extraction, ANomBase "/dest/College" gives the destination "/dest" and the new name
  // "College". The two branches fill different fields: the kind's folder name, which AncienNomBase
  // needs, is set only for extraction, and the path inside the zip only for archiving. An object
  // prepared for one use therefore does not serve for the other.
  if (AExtraction) {
    FRacineFichierAssocie = emplacements_archive::DossierDe(ANomBase);
    FDestinationExtraction = FRacineFichierAssocie;
    // The companion folder of the new base is its trimmed name.
    FNouveauNomBase = Trim(emplacements_archive::FichierDe(ANomBase));
    FNomRepertoireSpecifique = emplacements_archive::SousRepertoire(GenreFichier());
  } else {
    // This path goes as it is into the descriptor, with '\'; AjouterALArchive converts a copy of
    // it to reach the disk.
    FRepertoireFichierDansZip =
        NomRepertoireAssocieBase(ANomBase) + u'\\' + emplacements_archive::SousRepertoire(GenreFichier());
    FRacineFichierAssocie = emplacements_archive::DossierDe(ANomBase);
    FNouveauNomBase = emplacements_archive::FichierDe(ANomBase);
  }
}

// With the kind's folder "PHOTO", "Lycee\PHOTO" gives "Lycee", and "PHOTO\PHOTO" gives "PHOTO"
// because only the ending is cut. The result is the text TraiterElements replaces by the new base
// name; if it is empty, the entries keep their names.
QString TEmplacementAArchiver_FichierAssocie::AncienNomBase(const QString& AEmplacement) const {
  QString emplacement = AEmplacement;
  // Both separators are accepted in the descriptor, so they are made one before the ending is
  // compared.
  emplacement.replace(u'/', u'\\');
  // "B\kind folder": B. (Removing the kind's folder wherever it stands
  // would also cut it out of a base named after it.)
  const QString suffixe = u'\\' + FNomRepertoireSpecifique;
  if (!FNomRepertoireSpecifique.isEmpty() && emplacement.endsWith(suffixe, Qt::CaseInsensitive))
    return emplacement.left(emplacement.size() - suffixe.size());
  // Fallback for a value that does not end with the kind's folder. "Lycee\PHOTO\" has a final
  // separator, so the test above fails: removing "PHOTO" leaves two separators, and removing those
  // leaves "Lycee".
  if (!FNomRepertoireSpecifique.isEmpty()) emplacement.remove(FNomRepertoireSpecifique, Qt::CaseInsensitive);
  emplacement.remove(u'\\');
  return emplacement;
}

void TEmplacementAArchiver_FichierAssocie::ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString&,
                                                            const TNoeudXml&, const QString& AEmplacement) {
  TraiterElements(AUnZipper, AEmplacement, {QStringLiteral("\\*\\*.*"), QStringLiteral("\\*.*")},
                  TypeParcoursExtraction::TPE_PourExtraction, AncienNomBase(AEmplacement), FNouveauNomBase);
}

void TEmplacementAArchiver_FichierAssocie::MarquerElements(TDecompresseurLibzip* AUnZipper, const QString&,
                                                           const TNoeudXml&, const QString& AEmplacement) {
  // No names are passed because TraiterElements returns after marking, before it would adapt any
  // name.
  TraiterElements(AUnZipper, AEmplacement, {QStringLiteral("\\*.*")}, TypeParcoursExtraction::TPE_PourMiseTags, {},
                  {});
}

void TEmplacementAArchiver_FichierAssocie::SimulerElements(TDecompresseurLibzip* AUnZipper, const QString&,
                                                           const TNoeudXml&, const QString& AEmplacement) {
  // The masks and names must stay the same as in ExtraireElements; otherwise the simulation would
  // check other files than those the extraction writes.
  TraiterElements(AUnZipper, AEmplacement, {QStringLiteral("\\*\\*.*"), QStringLiteral("\\*.*")},
                  TypeParcoursExtraction::TPE_PourSimulation, AncienNomBase(AEmplacement), FNouveauNomBase);
}

// Cleared for each build: AjouterALArchive may return before setting the flag, and a value left
// from an earlier archive would then put a false element in the descriptor.
void TEmplacementAArchiver_FichierAssocie::Initialiser(TCompresseurLibzip*) { FElementsDansArchive = false; }

void TEmplacementAArchiver_FichierAssocie::AjouterALArchive(TCompresseurLibzip* ACompresseur) {
  QString relatif = FRepertoireFichierDansZip;
  // The disk path needs '/', while the field keeps '\' for the descriptor; hence the local copy.
  relatif.replace(u'\\', u'/');
  const QString dossier = TPath::Make(FRacineFichierAssocie, relatif);
  // A base without files of this kind is normal: nothing is added, the flag stays false and no
  // element is written.
  if (!TDirectory::Exists(dossier)) return;
  // The base folder is the one that holds the base, not the kind's own folder, because extraction
  // looks for entries that begin with the companion folder and the kind's folder.
  ACompresseur->SetRepertoireBase(FRacineFichierAssocie);
  FElementsDansArchive =
      ACompresseur->AjouterFichiersAvecFiltre(dossier, QStringLiteral("*.*"), QStringList(), true) > 0;
}

// The null node tells the caller that no element was written; an element without files would send
// the extraction looking for entries that do not exist.
TNoeudXml TEmplacementAArchiver_FichierAssocie::AjouterAuDescriptif(TNoeudXml AParent) {
  if (!FElementsDansArchive) return {};
  return emplacements_archive::AjouterElementEmplacement(AParent, NomElementDescriptif(), FRepertoireFichierDansZip);
}

// These names are the keys by which ExecuteExtraction finds each element, so changing one would
// leave that part of existing archives unread. The kind chooses the sub-folder. The two lists do
// not always match by name: "Courriers" goes with GenreLettreType, and "Archives" with
// GenreCourrierEnvoye.
QString TEmplacementAArchiver_Photos::NomElementDescriptif() const { return QStringLiteral("Photos"); }
uint32_t TEmplacementAArchiver_Photos::GenreFichier() const { return GenrePhoto; }
QString TEmplacementAArchiver_Courriers::NomElementDescriptif() const { return QStringLiteral("Courriers"); }
uint32_t TEmplacementAArchiver_Courriers::GenreFichier() const { return GenreLettreType; }
QString TEmplacementAArchiver_DocJoints::NomElementDescriptif() const { return QStringLiteral("DocJoints"); }
uint32_t TEmplacementAArchiver_DocJoints::GenreFichier() const { return GenreDocumentJoint; }
QString TEmplacementAArchiver_DocStage::NomElementDescriptif() const { return QStringLiteral("DocJointStage"); }
uint32_t TEmplacementAArchiver_DocStage::GenreFichier() const { return GenreDocumentDeStage; }
QString TEmplacementAArchiver_Archives::NomElementDescriptif() const { return QStringLiteral("Archives"); }
uint32_t TEmplacementAArchiver_Archives::GenreFichier() const { return GenreCourrierEnvoye; }

// ---------------------------------------------------------------------------
// The event journal.

TEmplacementAArchiver_JournalEvenement::TEmplacementAArchiver_JournalEvenement(IJournauxEvenements* AJournaux)
    : FJournaux(AJournaux) {
  // A journal given by the caller comes first. If the dictionary has none either, the pointer
  // stays null and AjouterALArchive adds nothing.
  if (!FJournaux) TSingletonDictionnaireExtensions::TryGetParTypeInfo(FJournaux);
  if (FJournaux)
    FRepertoireJournalEvenement =
        emplacements_archive::DossierDe(FJournaux->NomFichierJournal(TypeGenreJournalEvenement::GJE_HTML));
}

TEmplacementAArchiver_JournalEvenement::~TEmplacementAArchiver_JournalEvenement() = default;

QString TEmplacementAArchiver_JournalEvenement::NomElementDescriptif() const {
  return QStringLiteral("JournalEvenement");
}

void TEmplacementAArchiver_JournalEvenement::ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString&,
                                                              const TNoeudXml&, const QString& AEmplacement) {
  // The single null mask adds nothing to the prefix, so the pattern is the stored entry name
  // itself; an empty list of masks would mark nothing. Without old and new names, the journal
  // keeps its name even when the base is renamed.
  TraiterElements(AUnZipper, AEmplacement, {QString()}, TypeParcoursExtraction::TPE_PourExtraction, {}, {});
}

void TEmplacementAArchiver_JournalEvenement::SimulerElements(TDecompresseurLibzip* AUnZipper, const QString&,
                                                             const TNoeudXml&, const QString& AEmplacement) {
  TraiterElements(AUnZipper, AEmplacement, {QString()}, TypeParcoursExtraction::TPE_PourSimulation, {}, {});
}

void TEmplacementAArchiver_JournalEvenement::Initialiser(TCompresseurLibzip*) { FElementsDansArchive = false; }

void TEmplacementAArchiver_JournalEvenement::AjouterALArchive(TCompresseurLibzip* ACompresseur) {
  if (!FJournaux) return;
  const QString fichier = FJournaux->NomFichierJournal(TypeGenreJournalEvenement::GJE_HTML);
  // A journal with no name or not yet on disk is left out without an error.
  if (fichier.isEmpty() || !TFile::Exists(fichier)) return;
  ACompresseur->SetRepertoireBase(FRepertoireJournalEvenement);
  // The journal's own stream: the file is shared with the journal, which may
  // be appending to it.
  TStream* flux = FJournaux->FluxJournal(TypeGenreJournalEvenement::GJE_HTML);
  // The file is opened by name only when the journal has no stream to offer.
  FElementsDansArchive = flux ? ACompresseur->AjouterFichierDepuisStream(fichier, flux, true)
                              : ACompresseur->AjouterFichier(fichier, true, QString());
  // Set even if the addition failed; AjouterAuDescriptif reads it only when the flag is true.
  FNomJournal = emplacements_archive::FichierDe(fichier);
}

TNoeudXml TEmplacementAArchiver_JournalEvenement::AjouterAuDescriptif(TNoeudXml AParent) {
  if (!FElementsDansArchive) return {};
  return emplacements_archive::AjouterElementEmplacement(AParent, NomElementDescriptif(), FNomJournal);
}

// ---------------------------------------------------------------------------
// The users-base profiles.

TEmplacementAArchiver_Profils::TEmplacementAArchiver_Profils(IGestionNetBaseUtilisateurs* AGestion)
    : FGestion(AGestion) {
  // Without a manager from the caller or the dictionary, the archive is built without profiles.
  if (!FGestion) TSingletonDictionnaireExtensions::TryGetParTypeInfo(FGestion);
}

std::unique_ptr<TEmplacementAArchiver_Profils> TEmplacementAArchiver_Profils::CreateForExtraction() {
  auto emplacement = std::make_unique<TEmplacementAArchiver_Profils>();
  // The constructor has just looked up a manager, which reading does not need. With it cleared,
  // AjouterALArchive on this object does nothing.
  emplacement->FGestion = nullptr;
  // This exact value makes TraiterElements fill a stream instead of a folder; the caller then
  // reads StreamExtrait and NomFichierExtrait.
  emplacement->SetDestinationExtraction(cDestinationStream);
  return emplacement;
}

TEmplacementAArchiver_Profils::~TEmplacementAArchiver_Profils() = default;

QString TEmplacementAArchiver_Profils::NomElementDescriptif() const { return QStringLiteral("Profils"); }

void TEmplacementAArchiver_Profils::ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString&, const TNoeudXml&,
                                                     const QString& AEmplacement) {
  TraiterElements(AUnZipper, AEmplacement, {QString()}, TypeParcoursExtraction::TPE_PourExtraction, {}, {});
}

void TEmplacementAArchiver_Profils::SimulerElements(TDecompresseurLibzip* AUnZipper, const QString&, const TNoeudXml&,
                                                    const QString& AEmplacement) {
  // For an object from CreateForExtraction this returns at once, as the destination is memory; it
  // has an effect only with a destination folder.
  TraiterElements(AUnZipper, AEmplacement, {QString()}, TypeParcoursExtraction::TPE_PourSimulation, {}, {});
}

void TEmplacementAArchiver_Profils::Initialiser(TCompresseurLibzip*) { FElementsDansArchive = false; }

void TEmplacementAArchiver_Profils::AjouterALArchive(TCompresseurLibzip* ACompresseur) {
  TNetBase* utilisateurs = FGestion ? static_cast<TNetBase*>(FGestion->GetNetBaseUTI()) : nullptr;
  if (!utilisateurs) return;
  TMemoryStream flux;
  Ptr<IResultat> erreur;
  utilisateurs->EcrireDansFlux(&flux, nullptr, erreur);
  // Tested before the size, so that a failed write raises an exception and does not pass for an
  // empty users base.
  if (erreur) throw EExceptionNet(erreur.get());
  // An empty base gets no entry, and with the flag still false no element either.
  if (flux.Size() == 0) return;
  const QString fichier = FGestion->GetNomFichier();
  // For "/d/users.x" the entry is "users.x". The fallback name comes from a resource string, so
  // readers must not assume it: the name used is stored in "Emplacement", and extraction takes it
  // from there.
  FNomEntree = fichier.isEmpty() ? EmplacementsArchive_RS_BaseUtilisateurs() + QStringLiteral(".profils")
                                 : emplacements_archive::FichierDe(fichier);
  FElementsDansArchive = ACompresseur->AjouterFichierDepuisStream(FNomEntree, &flux, false);
}

TNoeudXml TEmplacementAArchiver_Profils::AjouterAuDescriptif(TNoeudXml AParent) {
  if (!FElementsDansArchive) return {};
  return emplacements_archive::AjouterElementEmplacement(AParent, NomElementDescriptif(), FNomEntree);
}

KS_CLASSE_DEFINIE(TEmplacementAArchiver)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_Base)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_FichierAssocie)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_Photos)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_Courriers)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_DocJoints)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_DocStage)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_Archives)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_JournalEvenement)
KS_CLASSE_DEFINIE(TEmplacementAArchiver_Profils)

}  // namespace ks
