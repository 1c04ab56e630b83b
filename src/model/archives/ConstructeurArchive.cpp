/*
 * Builds the zip archive of a planning and the XML descriptor that closes it. The base constructor
 * prepares the descriptor with the writer's version, and the derived constructors append the
 * locations their flags ask for. LancerConstruction then opens the zip writer through a virtual
 * method, lets each location add its files and then its descriptor element, adds the descriptor
 * and closes the writer. The order of the list of locations is thus also the order of the entries
 * and of the elements.
 */
#include "model/archives/ConstructeurArchive.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/Progression.h"
#include "core/system/CompresseurLibzip.h"
#include "core/system/Stream.h"
#include "core/text/Xml.h"
#include "database/netbase/NetBase.h"

namespace ks {

namespace constructeur_archive {

// Every element of ANoeud on a line of its own, indented by four blanks a
// level; an element holding text stays as it is. Whitespace-only texts are
// replaced, so that indenting again changes nothing.
void Indenter(TNoeudXml ANoeud, int AProfondeur) {
  // This first pass changes nothing, so an early return leaves the element intact: on text that is
  // not blank, as in a Numero holding 13, or when there is no child element, as in Base.
  bool elements = false;
  for (const TNoeudXml& enfant : ANoeud.Enfants()) {
    if (enfant.Genre() == TypeNoeudXml::nxTexte && !enfant.Valeur().trimmed().isEmpty()) return;
    elements = elements || enfant.Genre() == TypeNoeudXml::nxElement;
  }
  if (!elements) return;
  for (TNoeudXml enfant : ANoeud.Enfants())
    if (enfant.Genre() == TypeNoeudXml::nxTexte) enfant.Supprimer();
  // The children sit one level deeper than ANoeud: under the root, at depth 0, this is a line
  // break and 4 blanks; under TypeVersion, at depth 2, a line break and 12 blanks.
  const QString retrait = u'\n' + QString(4 * (AProfondeur + 1), u' ');
  for (TNoeudXml enfant : ANoeud.Enfants()) {
    ANoeud.InsererTexte(retrait, enfant);
    if (enfant.Genre() == TypeNoeudXml::nxElement) Indenter(enfant, AProfondeur + 1);
  }
  // The closing tag goes back to the element's own column; the empty node as reference puts this
  // text after the last child.
  ANoeud.InsererTexte(u'\n' + QString(4 * AProfondeur, u' '), TNoeudXml());
}

}  // namespace constructeur_archive

QByteArray OctetsDescriptifArchive(TDocumentXml& ADescriptif) {
  // The caller's own document is indented, not a copy; one without a root element is written as it
  // is.
  if (TNoeudXml racine = ADescriptif.ElementDocument()) constructeur_archive::Indenter(racine, 0);
  return ADescriptif.EnOctets();
}

// ---------------------------------------------------------------------------

TConstructeurArchive::TConstructeurArchive()
    : FAbZipper(std::make_unique<TCompresseurLibzip>()), FDescriptifArchive(std::make_unique<TDocumentXml>()) {
  const TypeVersion version = TSingletonDictionnaireExtensions::GetParTypeInfo<IInformationApplication>()->Version();
  FDescriptifArchive->SetEncodage(QStringLiteral("utf-8"));
  TNoeudXml racine = FDescriptifArchive->CreerElementDocument(cRacineDescriptifArchive);
  // The version is added here and the locations' elements during the construction, so it comes
  // first under the root.
  TNoeudXml typeVersion = racine.AjouterElement(cElementVersionEcrivain).AjouterElement(QStringLiteral("TypeVersion"));
  for (const uint8_t numero : version.Numeros)
    typeVersion.AjouterElement(QStringLiteral("Numero")).SetTexte(QString::number(numero));
  // The photos, most of an archive, do not shrink: the fastest level serves.
  FAbZipper->SetNiveauCompression(1);
}

TConstructeurArchive::~TConstructeurArchive() = default;

void TConstructeurArchive::AjouterEmplacement(std::unique_ptr<TEmplacementAArchiver> AEmplacementAArchiver) {
  FListeAArchiver.push_back(std::move(AEmplacementAArchiver));
}

void TConstructeurArchive::CreerCompresseurSurZipper(TStream* AFlux) { FAbZipper->OuvrirArchiveDansFlux(AFlux); }

void TConstructeurArchive::CreerCompresseurFichier(const QString& ANomFichier) {
  FAbZipper->OuvrirArchive(ANomFichier, true);
}

void TConstructeurArchive::LancerConstruction(const QString& ANomFichierZIP, IProgression* AProgression) {
  LancerConstruction(nullptr, ANomFichierZIP, AProgression);
}

void TConstructeurArchive::LancerConstruction(TStream* AStreamArchive, const QString& ANomFichierZIP,
                                              IProgression* AProgression) {
  // A file of the target's name is replaced only once the new archive is
  // whole (the zip writer renames over it), never deleted beforehand.
  if (!ANomFichierZIP.isEmpty()) {
    CreerCompresseurFichier(ANomFichierZIP);
    FAbZipper->SetSynchroniser(true);
  } else {
    CreerCompresseurSurZipper(AStreamArchive);
  }
  // Runs on every exit once the writer is open, exceptions included. The count is read before
  // Abandonner so that it also serves after a failure, and the callback is removed because it
  // holds the caller's AProgression, which need not outlive the call.
  struct TFinConstruction {
    TConstructeurArchive* Constructeur;
    ~TFinConstruction() {
      Constructeur->FNombreFichiersArchives = uint32_t(Constructeur->FAbZipper->NombreFichiersArchives());
      Constructeur->FAbZipper->Abandonner();
      Constructeur->FAbZipper->SetProgression({});
    }
  } fin{this};
  // The locations add to the one descriptor made by the constructor: a second run would add their
  // elements again.
  TNoeudXml racine = FDescriptifArchive->ElementDocument();
  if (AProgression) {
    AProgression->SetValeurMin(0);
    AProgression->SetValeur(0);
    FAbZipper->SetProgression([AProgression] { AProgression->Progresser(1); });
  }
  // The element comes after the files because a location that put nothing in the zip, such as an
  // empty letter template folder, gets none.
  for (const std::unique_ptr<TEmplacementAArchiver>& emplacement : FListeAArchiver) {
    emplacement->Initialiser(FAbZipper.get());
    emplacement->AjouterALArchive(FAbZipper.get());
    emplacement->AjouterAuDescriptif(racine);
  }
  TMemoryStream descriptif;
  const QByteArray octets = OctetsDescriptifArchive(*FDescriptifArchive);
  descriptif.Write(octets.constData(), int32_t(octets.size()));
  FAbZipper->AjouterFichierDepuisStream(cNomDescriptifArchive, &descriptif, false);
  FNombreFichiersArchives = uint32_t(FAbZipper->NombreFichiersArchives());
  // The added files are still needed here: one removed since it was added makes the construction
  // fail at this point, and the target keeps its former content.
  FAbZipper->Fermer();
}

// ---------------------------------------------------------------------------

TConstructeurArchiveBaseKS::TConstructeurArchiveBaseKS(TBaseXiKS*, const QString& ANomBase) : FNomBase(ANomBase) {}

void TConstructeurArchiveBaseKS::CreerCompresseurFichier(const QString& ANomFichier) {
  Zipper()->OuvrirArchive(ANomFichier, false);
}

QStringList TConstructeurArchiveBaseKS::GetExtensionsIgnorees() const {
  return TNetBase::ExtensionsFichiersAnnexes() +
         QStringList{".sauv", ".zip", ".KKAL", ".KPhotos", ".KCourriers", ".KDocJoints", ".KDocJointEtablissement"};
}

TConstructeurArchiveBaseSansProfils::TConstructeurArchiveBaseSansProfils(
    TBaseXiKS* ABaseXiKS, const QString& ANomBase, TypeFichiersAnnexesArchives AFichiersAnnexesArchives)
    : TConstructeurArchiveBaseKS(ABaseXiKS, ANomBase) {
  using enum TypeFichierAnnexeArchive;
  // Called from a constructor, GetExtensionsIgnorees is resolved for this class: an override in a
  // derived class would not be used here.
  AjouterEmplacement(std::make_unique<TEmplacementAArchiver_Base>(ANomBase, GetExtensionsIgnorees(), true));
  // The order of these tests, not that of the flags given, sets the order in the archive; a flag
  // without a test here, such as FAA_QCM, adds nothing.
  if (AFichiersAnnexesArchives.Contient(FAA_Photos))
    AjouterEmplacement(TEmplacementAArchiver_Photos::Create(ANomBase));
  if (AFichiersAnnexesArchives.Contient(FAA_LettresTypes))
    AjouterEmplacement(TEmplacementAArchiver_Courriers::Create(ANomBase));
  if (AFichiersAnnexesArchives.Contient(FAA_DocumentsJoints)) {
    AjouterEmplacement(TEmplacementAArchiver_DocJoints::Create(ANomBase));
    AjouterEmplacement(TEmplacementAArchiver_DocStage::Create(ANomBase));
  }
  if (AFichiersAnnexesArchives.Contient(FAA_CourriersArchives))
    AjouterEmplacement(TEmplacementAArchiver_Archives::Create(ANomBase));
  if (AFichiersAnnexesArchives.Contient(FAA_JournalEvt))
    AjouterEmplacement(std::make_unique<TEmplacementAArchiver_JournalEvenement>());
}

std::unique_ptr<TConstructeurArchiveBaseSansProfils> TConstructeurArchiveBaseSansProfils::CreateBaseNonChargee(
    const QString& ANomBase, TypeFichiersAnnexesArchives AFichiersAnnexesArchives) {
  return std::make_unique<TConstructeurArchiveBaseSansProfils>(nullptr, ANomBase, AFichiersAnnexesArchives);
}

TConstructeurArchiveBaseComplete::TConstructeurArchiveBaseComplete(TBaseXiKS* ABaseXiKS, const QString& ANomBase,
                                                                   TypeFichiersAnnexesArchives AFichiersAnnexesArchives,
                                                                   IGestionNetBaseUtilisateurs* AGestion)
    : TConstructeurArchiveBaseSansProfils(ABaseXiKS, ANomBase, AFichiersAnnexesArchives) {
  // The parent constructor has already appended its locations, so the profiles come last before
  // the descriptor.
  if (AFichiersAnnexesArchives.Contient(TypeFichierAnnexeArchive::FAA_FichierProfils))
    AjouterEmplacement(std::make_unique<TEmplacementAArchiver_Profils>(AGestion));
}

KS_CLASSE_DEFINIE(TConstructeurArchive)
KS_CLASSE_DEFINIE(TConstructeurArchiveBaseKS)
KS_CLASSE_DEFINIE(TConstructeurArchiveBaseSansProfils)
KS_CLASSE_DEFINIE(TConstructeurArchiveBaseComplete)

}  // namespace ks
