/*
 * Turns a file or an open formatter into the format class that recognises it, then has a temporary
 * reader of that class read the head. Examining a file opens it and passes the formatter on to
 * ExaminerFormatter, which relies on ReconnaitreFormatter and so on PremierMotFlux. The readers
 * work on a stream they do not own, so that stream must outlive them. The class list is filled
 * once after construction, and its order decides between classes that accept the same file.
 */
#include "database/formats/NetFormatter.h"

#include <QFileInfo>

#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "database/commandes/CommandesModifications.h"
#include "database/formats/InterfacesFichierNetBase.h"

namespace ks {

namespace netformatter {
// The extension of a file name, with its dot; empty without one.
QString ExtensionAvecPoint(const QString& ANomFichier) {
  // QFileInfo takes what follows the last dot: "base.kal" gives "kal", returned as ".kal". A name
  // ending in a dot gives an empty suffix, so no lone dot is returned.
  const QString suffixe = QFileInfo(ANomFichier).suffix();
  return suffixe.isEmpty() ? QString() : QStringLiteral(".") + suffixe;
}
}  // namespace netformatter

// ---------------------------------------------------------------------------

Detenu<TNetFormatter> TNetFormatterClass::CreerSurFormateur(IBinaryFormatter* AFormateur) const {
  if (!FCreer) return {};
  return Detenu<TNetFormatter>(FCreer(AFormateur->GetEncodage(), AFormateur->GetFlux(), nullptr));
}

Detenu<TNetFormatter> TNetFormatterClass::CreerSurFichier(IFichierNetBase* AFichier) const {
  if (!FCreer) return {};
  IBinaryFormatter* formateurFichier = AFichier->GetFichierOuvert();
  if (!formateurFichier) return {};  // a closed file has no stream to work on
  // The encoding is set before GetEncodage is called below, so the file's own formatter and the
  // new one agree on it.
  formateurFichier->SetEncodage(EncodageFichier());
  return Detenu<TNetFormatter>(FCreer(formateurFichier->GetEncodage(), formateurFichier->GetFlux(), AFichier));
}

TNetFormatter::TNetFormatter(TypeEncodageFormateur AEncodage, TStream* AFlux, IFichierNetBase* AFichier)
    : TBinaryFormatter(AEncodage, false, AFlux), FFichierNetBase(AFichier) {}

void TNetFormatter::LireCommande(Ptr<TCommandeModification>& ACommande, Ptr<IResultat>& AErreur) {
  ACommande = nullptr;
}

// ---------------------------------------------------------------------------

uint16_t PremierMotFlux(IBinaryFormatter* AFormateur) {
  TStream* flux = AFormateur->GetFlux();
  if (flux->Size() < 2) return 0;
  // Gives the position back on return, whatever was read in between.
  const TPositionFluxRendue position(flux);
  flux->SetPosition(0);
  uint16_t mot = 0;
  uint8_t octets[2] = {};
  // The low byte comes first: "SK" is 0x53 0x4B, giving 0x4B53. A short read leaves the word at 0.
  if (flux->Read(octets, 2) == 2) mot = uint16_t(octets[0] | (octets[1] << 8));
  return mot;
}

void TListeNetFormatterClass::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  // Remplir is virtual and pure here, so it has to wait until the derived object is complete; the
  // base constructor could not reach the override.
  Remplir(FClasseCourante, FClasses);
}

const TNetFormatterClass* TListeNetFormatterClass::ReconnaitreFormatter(IBinaryFormatter* AFormateur,
                                                                        const QString& AExtension) {
  const uint16_t mot = PremierMotFlux(AFormateur);
  for (const TNetFormatterClass* classe : FClasses)
    if (classe->ReconnaitFichier(mot, AExtension, AFormateur)) return classe;
  return nullptr;
}

const TNetFormatterClass* TListeNetFormatterClass::ReconnaitreFichierNetBase(IFichierNetBase* AFichier) {
  IBinaryFormatter* formateur = AFichier->GetFichierOuvert();
  if (!formateur) return nullptr;
  return ReconnaitreFormatter(formateur, netformatter::ExtensionAvecPoint(AFichier->GetNomFichier()));
}

int32_t TListeNetFormatterClass::ExaminerFichier(const QString& ANomFichier, const TNetFormatterClass*& AClasse,
                                                 uint8_t& AProduit, TypeVersion& AVersion) {
  // Both results are emptied before the first return, so a caller never keeps values from an
  // earlier file on -3 or -2. AProduit is not reset.
  AVersion = TypeVersion();
  AClasse = nullptr;
  if (!TFile::Exists(ANomFichier)) return -3;
  Detenu<TBinaryFormatter> formateur;
  try {
    // Shared reading: the base may be open elsewhere; only an exclusive
    // holder (another server writing it) keeps us out.
    auto flux = std::make_unique<TFileStream>(ANomFichier, TypeOuvertureFichier::ofLecture,
                                              TypePartageFichier::pfAucunRefus);
    formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux.get());
    // The stream belongs to flux until the formatter exists, so an exception before this line
    // still closes the file. From here the formatter owns it.
    flux.release();
  } catch (const Exception&) {
    return -2;
  }
  return ExaminerFormatter(formateur.get(), netformatter::ExtensionAvecPoint(ANomFichier), AProduit, AVersion,
                           AClasse);
}

int32_t TListeNetFormatterClass::ExaminerFormatter(IBinaryFormatter* AFormateur, const QString& AExtension,
                                                   uint8_t& AProduit, TypeVersion& AVersion,
                                                   const TNetFormatterClass*& AClasse) {
  AClasse = ReconnaitreFormatter(AFormateur, AExtension);
  if (!AClasse) return -1;
  // Declared before lecteur and thus destroyed after it: the position is restored once the reader
  // is gone, whether or not the head could be read.
  const TPositionFluxRendue position(AFormateur->GetFlux());
  Detenu<TNetFormatter> lecteur = AClasse->CreerSurFormateur(AFormateur);
  if (!lecteur) return -1;
  // On failure here AClasse stays set, which tells a recognised file with an unreadable head from
  // an unknown one, although both answer -1.
  return lecteur->LireEnteteFichier(AVersion, AProduit);
}

KS_CLASSE_DEFINIE(TListeNetFormatterClass)

}  // namespace ks
