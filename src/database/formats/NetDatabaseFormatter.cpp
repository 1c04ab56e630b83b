/*
 * Turns a base into a single file and back: a head, a PARAM section, tagged DATA blocks and
 * appended CMD blocks. Reading goes in file order: head and parameters first, then each DATA block
 * once NetDonneeSuit has consumed its tag, then each CMD block once CommandeSuit has. The same
 * block readers serve two ends: without a builder they fill the base, with one they report byte
 * ranges, from which a smaller file can later be copied. Head fields and the number of blocks read
 * stay in the formatter between calls, and a new head read replaces them.
 */
#include "database/formats/NetDatabaseFormatter.h"

#include <cstring>
#include <span>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"
#include "database/commandes/CommandesModifications.h"
#include "database/donnees/EnsembleString.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "database/donnees/NetDonnee.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/formats/SqueletteNetFichier.h"

namespace ks {

// Each message is fetched through its NetDatabaseFormatter_RS_ function; those holding %s go
// through Format with one argument, the item's or the file's name.
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, SignatureInconnue, "Erreur lecture Entete Signature inconnue")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, VersionNonRaisonnable, "Erreur lecture Entete version non raisonnable")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, SignatureParametres, "Signature parametres incorrecte")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, TailleParametres, "Problème taille lue et écrite")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, NombreTables, "Nombre de tables lues inférieur au nombre de tables écrites")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, TailleNetDonnee, "Différence de taille écrite et lue de la netdonnee %s")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, NetDonneeInconnue,
                    "La netdonnee %s est écrite dans le fichier mais n'est plus connue (peut-être normal)")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, NetDonneeEnDouble, "La netdonnee %s est écrite deux fois dans le fichier")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, ErreurCommande, "LireCommande %s : Erreur chargement")
KS_CHAINE_RESSOURCE(NetDatabaseFormatter, MauvaisProduit, "Fichier profils avec mauvais nom de produit")

namespace netdatabaseformatter {

// These texts are part of the file's bytes, so changing one makes existing files unreadable. Each
// is written as a counted string: "DATA" takes 4 + 4 = 8 bytes.
const QString TagParametres = QStringLiteral("PARAM");
const QString TagDonnee = QStringLiteral("DATA");
const QString TagCommande = QStringLiteral("CMD");

// Marked noreturn, so the code after a failed check can rely on the checked condition.
[[noreturn]] void ErreurLectureStream(const QString& AMessage) {
  throw EExceptionLectureStream(Nouveau<TErreur>(AMessage).get());
}

// Runs a write of the file; a failure of the stream (or of the formatter)
// becomes the base's write error, carrying the cause's message.
template <class F>
void EcritureFichier(F&& AEcriture) {
  try {
    AEcriture();
  } catch (const EExceptionNet&) {
    // This handler must stay before the general one: an error already in the base's own terms
    // keeps its type and its result.
    throw;
  } catch (const Exception& e) {
    throw EExceptionEcritureFichier(Nouveau<TErreur>(e.Message()).get());
  }
}

// Runs a read of the head or of a section; a stream that ends too early
// (the formatter's read error) becomes the format's read error.
template <class F>
void LectureFichier(F&& ALecture) {
  try {
    ALecture();
  } catch (const EExceptionNet&) {
    // As in EcritureFichier, the base's own errors pass unchanged; only the other exceptions are
    // reworded below.
    throw;
  } catch (const Exception& e) {
    ErreurLectureStream(e.Message());
  }
}

// Writes the size of a section once its content is written: reserved as 0 at
// construction, patched by Terminer, or by the destructor when the content's
// writer raised (the size then covers what was written; the position is given
// back, and the exception goes on).
class TTailleReservee {
 public:
  explicit TTailleReservee(TBinaryFormatter* AFormateur) : FFormateur(AFormateur) {
    // Taken before the placeholder is written, so it is the offset of the size field itself and
    // not of the content.
    FPosition = AFormateur->GetFlux()->Position();
    EcritureFichier([&] { FFormateur->EcrireInteger(0); });
  }
  ~TTailleReservee() {
    if (FTerminee) return;
    // Already on the way out with an exception: a failure to patch changes
    // nothing to what the caller is told.
    const bool avant = FFormateur->GetAvecExceptions();
    // The patch runs while another exception may be unwinding the stack, where a second one
    // leaving the destructor would end the program. The formatter is told to answer by return
    // values meanwhile, then gets its former setting back.
    FFormateur->SetAvecExceptions(false);
    Patcher();
    FFormateur->SetAvecExceptions(avant);
  }
  TTailleReservee(const TTailleReservee&) = delete;
  TTailleReservee& operator=(const TTailleReservee&) = delete;

  void Terminer() {
    // Set before the patch is tried: if it fails and raises, the destructor sees the section as
    // finished and does not patch a second time.
    FTerminee = true;
    EcritureFichier([&] {
      if (!Patcher()) throw EExceptionEcritureFichier();
    });
  }

 private:
  // The size leaves out its own 4 bytes: a field at offset 100 whose content ends at 150 gets 150
  // - 100 - 4 = 46. The stream must be able to seek, and its position on entry must be the end of
  // the content.
  bool Patcher() {
    TStream* flux = FFormateur->GetFlux();
    const int64_t fin = flux->Position();
    bool ecrit = false;
    // The size is written only if the seek landed on the field; elsewhere it would overwrite other
    // data.
    if (flux->Seek(FPosition, TSeekOrigin::soBeginning) == FPosition)
      ecrit = FFormateur->EcrireInteger(int32_t(fin - FPosition - 4)) == 4;
    // The seek back is the first operand, so it is tried even when the size could not be written,
    // and the next section starts after this content.
    return flux->Seek(fin, TSeekOrigin::soBeginning) == fin && ecrit;
  }

  // Borrowed: the destructor still writes through it, so the formatter and its stream must outlive
  // this object.
  TBinaryFormatter* FFormateur;
  int64_t FPosition = 0;
  bool FTerminee = false;
};

// A short string of ATaille bytes: the length byte, then the characters (one
// byte each, ANSI), then zeros. The text is cut to ACapacite characters.
void EcrireChaineCourte(uint8_t* ADestination, int32_t ATaille, int32_t ACapacite, const QString& ATexte) {
  // Clearing the whole field first gives the padding after the text a fixed value instead of
  // leftover memory.
  std::memset(ADestination, 0, size_t(ATaille));
  // Cut twice, because the limit is in characters before the conversion and in bytes after it.
  // ACapacite must stay below ATaille, to leave room for the length byte, and at most 255, to fit
  // in it.
  const QByteArray octets = ChaineEnAnsi(ATexte.left(ACapacite)).left(ACapacite);
  ADestination[0] = uint8_t(octets.size());
  std::memcpy(ADestination + 1, octets.constData(), size_t(octets.size()));
}

// The text of a short string of ATaille bytes: the length byte is trusted up
// to ACapacite characters (a forged length reads no further than the field).
QString LireChaineCourte(const uint8_t* ASource, int32_t ACapacite) {
  // A length byte of 200 in a field of 38 characters gives 38, so the read stays inside the field.
  const int32_t longueur = std::min<int32_t>(ASource[0], ACapacite);
  return AnsiEnChaine(reinterpret_cast<const char*>(ASource + 1), longueur);
}

// Shifts rather than a memory copy, so the low byte comes first on every platform: 0x01020304 is
// stored as 04 03 02 01.
void EcrireEntier32(uint8_t* ADestination, uint32_t AValeur) {
  for (int i = 0; i < 4; ++i) ADestination[i] = uint8_t(AValeur >> (8 * i));
}

// Each byte is widened to 32 unsigned bits before its shift; left as an int, a top byte of 128 or
// more would be shifted into the sign bit.
uint32_t LireEntier32(const uint8_t* ASource) {
  return uint32_t(ASource[0]) | (uint32_t(ASource[1]) << 8) | (uint32_t(ASource[2]) << 16) |
         (uint32_t(ASource[3]) << 24);
}

// The version is plausible: 4 numbers, the first below 40, the second below
// 10, the third below 40.
bool VersionRaisonnable(const TypeVersion& AVersion) {
  const auto& n = AVersion.Numeros;
  return n.size() == 4 && n[0] < 40 && n[1] < 10 && n[2] < 40;
}

}  // namespace netdatabaseformatter

TypePaysDistribution PaysDistributionProgramme() { return TypePaysDistribution::FRANCE; }

uint8_t ProduitDeSignatureAncienne(const QString& ASignature) {
  // The text is put in upper case once, so the literals compared below must be in upper case too.
  const QString s = ASignature.toUpper();
  if (s == QLatin1String("ZOL")) return uint8_t(TypeProduitQuarnSolvane::PQS_ZOL);
  if (s == QLatin1String("VELMARA")) return uint8_t(TypeProduitQuarnSolvane::PQS_VELMARA);
  if (s == QLatin1String("KALOSTRENNIUM")) return uint8_t(TypeProduitQuarnSolvane::PQS_KS);
  if (s == QLatin1String("APPLICATIONCSTEST") || s == QLatin1String("CLIENTSERVEURTEST"))
    return uint8_t(TypeProduitQuarnSolvane::PQS_CSTEST);
  return uint8_t(TypeProduitQuarnSolvane::PQS_NONASSIGNE);
}

// ---------------------------------------------------------------------------

TNetDatabaseFormatter::TNetDatabaseFormatter(TypeEncodageFormateur AEncodage, TStream* AFlux,
                                             IFichierNetBase* AFichier)
    : TNetFormatter(AEncodage, AFlux, AFichier) {}

const TCustomFormatSerialisationClass& TNetDatabaseFormatter::SelectionCommandes(
    const TNetDatabaseFormatterClass& Self) {
  return TFSFichierCommandes::Class();
}

bool TNetDatabaseFormatter::ReconnaitFichier(const TNetFormatterClass& Self, uint16_t AMot, const QString& AExtension,
                                             IBinaryFormatter* AFormateur) {
  // The cast needs Self to be a class reference of this format. The extension and the formatter
  // play no part in the answer.
  return AMot == static_cast<const TNetDatabaseFormatterClass&>(Self).SignatureFichier();
}

// Never answers null: callers use the result without a test, and a missing file or base raises
// here.
INetBaseFichier* TNetDatabaseFormatter::NetBase() {
  INetBaseFichier* base = FichierNetBase() ? FichierNetBase()->GetNetBaseFichier() : nullptr;
  if (!base) throw EExceptionNet();
  return base;
}

int32_t TNetDatabaseFormatter::EcrireMetaInfo(IMetaInfo* AMetaInfo) {
  if (!AMetaInfo) return TNetFormatter::EcrireMetaInfo(nullptr);
  // The comparison is by address: a run of commands of the same class looks its alias up once,
  // then reuses the stored answer.
  if (AMetaInfo != FMetaInfoEcrite.get()) {
    // A class's alias is declared with its meta-information and stays.
    Ptr<IMetaInfo> sous;
    if (Ptr<IAvecAliasCommande> avecAlias = Supports<IAvecAliasCommande>(AMetaInfo)) sous = avecAlias->GetMetaInfoAlias();
    // Without an alias the meta-information stands for itself, so FMetaInfoEcriteSous is set
    // whenever FMetaInfoEcrite is.
    FMetaInfoEcriteSous = sous ? sous : Ptr<IMetaInfo>(AMetaInfo);
    FMetaInfoEcrite = AMetaInfo;
  }
  return TNetFormatter::EcrireMetaInfo(FMetaInfoEcriteSous.get());
}

// The reverse of EcrireMetaInfo: if what was read is an alias, the caller gets the command class's
// meta-information in its place. The return value stays that of the inherited read.
int32_t TNetDatabaseFormatter::LireMetaInfo(Ptr<IMetaInfo>& AMetaInfo) {
  const int32_t r = TNetFormatter::LireMetaInfo(AMetaInfo);
  if (Ptr<IAliasCommande> alias = Supports<IAliasCommande>(AMetaInfo)) AMetaInfo = alias->GetMetaInfoCommande();
  return r;
}

// ---------------------------------------------------------------------------
// Writing.

void TNetDatabaseFormatter::EcrireEnteteFichier(Ptr<IResultat>& AErreur) {
  INetBaseFichier* base = NetBase();
  // The signature comes from the actual formatter class, low byte first. For the users base, 341
  // is 0x0155, so the file starts with the bytes 55 01 01 04 in hexadecimal.
  FEnteteNetFichier = TypeEnteteNetFichier{Self().SignatureFichier(), 1, 4};
  uint8_t entete[TailleEnteteNetFichier] = {uint8_t(FEnteteNetFichier.Signature),
                                            uint8_t(FEnteteNetFichier.Signature >> 8),
                                            FEnteteNetFichier.VersionFichier, FEnteteNetFichier.SousVersionFichier};
  netdatabaseformatter::EcritureFichier([&] { EcrireBloc(entete, TailleEnteteNetFichier); });

  FVersion = base->VersionProgramme();
  Ptr<IInformationApplication> information;
  // These defaults are what the file holds when no application information is registered.
  FProduit = uint8_t(TypeProduitQuarnSolvane::PQS_NONASSIGNE);
  FGenreApplication = uint8_t(TypeGenreApplicationQuarn::GAQ_Indefini);
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
    FProduit = uint8_t(information->GenreProduit());
    FGenreApplication = uint8_t(information->GenreProcess());
  }
  FPays = uint8_t(PaysDistributionProgramme());
  // The order and widths must match the last branch of the switch in
  // LireParametresAvecConstructeur, which reads these values back one by one. The count goes
  // before the numbers, because LireVersion sizes its list from it.
  netdatabaseformatter::EcritureFichier([&] {
    EcrireCardinal(FProduit);
    EcrireCardinal(FGenreApplication);
    EcrireCardinal(FPays);
    EcrireInteger(int32_t(FVersion.Numeros.size()));
    for (uint8_t n : FVersion.Numeros) EcrireCardinal(n);
  });

  if (Self().AvecEnteteNetBase()) {
    // This count is a promise: NetDonneeSuit compares it with the DATA blocks met, so exactly this
    // many calls of EcrireNetDonnee must follow.
    FEnteteNetBase.NombreNetDonnees = base->NombreNetDonnees();
    // Cut here as well as in the raw field, so that EnteteNetBase() answers what the file holds.
    FEnteteNetBase.IdentifiantBase = base->GetIdentifiantBase().left(TailleIdentifiantBase);
    FEnteteNetBase.Flags = base->GetFlagsBase();
    // Filled completely by the three calls below: bytes 0 to 3 the count, 4 to 7 the flags, 8 to
    // 47 the identifier field. No byte is left uninitialised.
    uint8_t brut[TailleEnteteNetBase];
    netdatabaseformatter::EcrireEntier32(brut, uint32_t(FEnteteNetBase.NombreNetDonnees));
    netdatabaseformatter::EcrireEntier32(brut + 4, FEnteteNetBase.Flags);
    netdatabaseformatter::EcrireChaineCourte(brut + 8, 40, TailleIdentifiantBase, FEnteteNetBase.IdentifiantBase);
    netdatabaseformatter::EcritureFichier([&] { EcrireBloc(brut, TailleEnteteNetBase); });
  }

  netdatabaseformatter::EcritureFichier([&] { EcrireString(netdatabaseformatter::TagParametres); });
  // Built after the tag, so the reserved size comes right behind it. If the parameters' writer
  // raises, the destructor patches the size on the way out.
  netdatabaseformatter::TTailleReservee taille(this);
  FichierNetBase()->EcrireParametresBase(this, AErreur);
  taille.Terminer();
}

void TNetDatabaseFormatter::EcrireNetDonnee(TCustomNetDonnee* ANetDonnee, Ptr<IResultat>& AErreur) {
  // The tag, the name and the class name stand before the size and are not counted in it. A reader
  // can therefore name an unknown item and still skip its content.
  netdatabaseformatter::EcritureFichier([&] {
    EcrireString(netdatabaseformatter::TagDonnee);
    EcrireString(ANetDonnee->NomDonnee());
    EcrireString(ANetDonnee->ClassName());
  });
  netdatabaseformatter::TTailleReservee taille(this);
  try {
    ANetDonnee->Serialiser(this, TFSTout::Class());
  } catch (EExceptionSerializationNetDonnee& e) {
    // The item wrote what it could: the block keeps it, and the item's
    // errors are answered (the other items are still written).
    AErreur = e.GetResultat();
  }
  // Also reached after the handler above, so a partly written item still gets the size of what it
  // wrote. Other exceptions leave the patch to the destructor.
  taille.Terminer();
}

void TNetDatabaseFormatter::EcrireCommande(TCommandeModification* ACommande, Ptr<IResultat>& AErreur) {
  // Appended after everything the file holds. What survives a crash: every
  // block written before; a block cut by the crash is left out when the file
  // is read again (see CommandeSuit and LireCommande). The journal writes a
  // record's command ("MA") with the same bytes without this call
  // (TLectureEcritureCommandesModifications): a change here changes it too.
  try {
    TStream* flux = GetFlux();
    // Reading may have left the position anywhere. Writing before the end would overwrite existing
    // blocks, so a seek that misses it is refused.
    if (flux->Seek(0, TSeekOrigin::soEnd) != flux->Size()) throw EExceptionEcritureFichier();
    netdatabaseformatter::EcritureFichier([&] { EcrireString(netdatabaseformatter::TagCommande); });
    // Declared inside the try block, so when the command's writer fails the size is patched during
    // unwinding, before the handler below turns the error into EExceptionEcritureCommande.
    netdatabaseformatter::TTailleReservee taille(this);
    netdatabaseformatter::EcritureFichier([&] { EcrireObjet(ACommande->AsIInterface(), Self().SelectionCommandes()); });
    taille.Terminer();
  } catch (const Exception& e) {
    throw EExceptionEcritureCommande(Nouveau<TErreur>(e.Message()).get());
  }
}

// ---------------------------------------------------------------------------
// Reading.

void TNetDatabaseFormatter::LireEnteteProduitAncien() {
  uint8_t signature[TailleSignatureProduit];
  LireBloc(signature, TailleSignatureProduit);
  // The limit of 255 is the field less its length byte, so even the largest length stays inside
  // the buffer.
  FProduit = ProduitDeSignatureAncienne(netdatabaseformatter::LireChaineCourte(signature, TailleSignatureProduit - 1));
  std::vector<uint8_t> numeros(4);
  for (uint8_t& n : numeros) {
    uint32_t valeur = 0;
    LireCardinal(valeur);
    // Only the low byte of each stored 32-bit number is kept: 260 reads as 4.
    n = uint8_t(valeur);
  }
  FVersion = TypeVersion(std::move(numeros));
  FGenreApplication = uint8_t(TypeGenreApplicationQuarn::GAQ_Indefini);
  FPays = uint8_t(TypePaysDistribution::FRANCE);
}

void TNetDatabaseFormatter::LireVersion() {
  int32_t nombre = 0;
  // Read without any limit but the stream's; whether the count is the expected 4 is judged later
  // by VersionRaisonnable.
  LireInteger(nombre);
  // The count sizes the list: one the rest of the stream cannot hold is a
  // forged head, refused before anything is allocated.
  if (nombre < 0 || int64_t(nombre) * 4 > GetFlux()->Restant()) netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_VersionNonRaisonnable());
  std::vector<uint8_t> numeros(static_cast<size_t>(nombre));
  for (uint8_t& n : numeros) {
    uint32_t valeur = 0;
    LireCardinal(valeur);
    n = uint8_t(valeur);
  }
  FVersion = TypeVersion(std::move(numeros));
}

// ATaille must be one of the three TailleEnteteNetBase constants: it selects the layout as well as
// the number of bytes read, and the buffer holds no more than the largest.
void TNetDatabaseFormatter::LireEnteteNetBase(int32_t ATaille) {
  uint8_t brut[TailleEnteteNetBase] = {};
  LireBloc(brut, ATaille);
  // Reset first, so that fields an older head lacks read as 0 or empty and not as those of a head
  // read before.
  FEnteteNetBase = TypeEnteteNetBase();
  FEnteteNetBase.NombreNetDonnees = int32_t(netdatabaseformatter::LireEntier32(brut));
  if (ATaille == TailleEnteteNetBaseV10) return;
  if (ATaille == TailleEnteteNetBaseV11) {
    // The 1.1 head has no flags, so the identifier starts at byte 4 (4 + 40 = 44 bytes); in the
    // later layout it starts at byte 8.
    FEnteteNetBase.IdentifiantBase = netdatabaseformatter::LireChaineCourte(brut + 4, TailleIdentifiantBase);
    return;
  }
  FEnteteNetBase.Flags = netdatabaseformatter::LireEntier32(brut + 4);
  FEnteteNetBase.IdentifiantBase = netdatabaseformatter::LireChaineCourte(brut + 8, TailleIdentifiantBase);
}

void TNetDatabaseFormatter::LireParametresAvecConstructeur(TConstructeurSquelette* AConstructeur, bool AEnteteSeule,
                                                           Ptr<IResultat>& AErreur) {
  // The count and the set belong to one pass over the file. Kept from an earlier pass, they would
  // make NetDonneeSuit see a wrong number and good blocks look like duplicates.
  FNombreNetDonneesLues = 0;
  FNetDonneesLues.clear();
  netdatabaseformatter::LectureFichier([&] {
    uint8_t entete[TailleEnteteNetFichier];
    LireBloc(entete, TailleEnteteNetFichier);
    FEnteteNetFichier = TypeEnteteNetFichier{uint16_t(entete[0] | (entete[1] << 8)), entete[2], entete[3]};
    // Checked before the rest is read, since the minor version decides the layout. It leaves 0 to
    // 4, so the default branch below means 4.
    if (FEnteteNetFichier.VersionFichier != 1 || FEnteteNetFichier.SousVersionFichier > 4)
      netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_SignatureInconnue());
    switch (FEnteteNetFichier.SousVersionFichier) {
      case 0:
        LireEnteteProduitAncien();
        LireEnteteNetBase(TailleEnteteNetBaseV10);
        break;
      case 1:
        LireEnteteProduitAncien();
        LireEnteteNetBase(TailleEnteteNetBaseV11);
        break;
      case 2:
        LireEnteteProduitAncien();
        LireEnteteNetBase(TailleEnteteNetBase);
        break;
      case 3: {
        uint32_t produit = 0;
        LireCardinal(produit);
        FProduit = uint8_t(produit);
        // This head stores neither value; setting both keeps those of an earlier read from showing
        // through.
        FGenreApplication = uint8_t(TypeGenreApplicationQuarn::GAQ_Indefini);
        FPays = uint8_t(TypePaysDistribution::FRANCE);
        LireVersion();
        LireEnteteNetBase(TailleEnteteNetBase);
        break;
      }
      default: {
        uint32_t produit = 0, genre = 0, pays = 0;
        LireCardinal(produit);
        LireCardinal(genre);
        LireCardinal(pays);
        FProduit = uint8_t(produit);
        FGenreApplication = uint8_t(genre);
        FPays = uint8_t(pays);
        LireVersion();
        LireEnteteNetBase(TailleEnteteNetBase);
      }
    }
  });
  // Done before the base or the builder receives anything, so an implausible head changes neither.
  if (!netdatabaseformatter::VersionRaisonnable(FVersion)) netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_VersionNonRaisonnable());
  // LireEnteteFichier relies on this exit: past it, the base is modified.
  if (AEnteteSeule) return;

  if (AConstructeur) {
    AConstructeur->GererEnteteFichier(FEnteteNetFichier, Self().AvecEnteteNetBase(), FVersion, FPays,
                                      FGenreApplication, FProduit, FEnteteNetBase);
  } else {
    INetBaseFichier* base = NetBase();
    // The base gets the head's values before its parameters are read, so LireParametresBase
    // already finds the file's identifier, flags, product and version in place.
    base->SetIdentifiantBase(FEnteteNetBase.IdentifiantBase);
    base->SetFlagsBase(FEnteteNetBase.Flags);
    base->SetProduitFichier(FProduit);
    base->SetVersions(FVersion, true);
    if (EtatPresent(base->EtatsBase(), EtatNetBaseFluxRecu)) base->ViderBase();
  }

  // Taken before the tag, so the range given to the builder starts with it. The part before the
  // content is 13 bytes: 4 + 5 for "PARAM" and 4 for the size.
  const int64_t debut = GetFlux()->Position();
  if (!SectionSuit(netdatabaseformatter::TagParametres)) netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_SignatureParametres());
  int64_t fin = 0;
  netdatabaseformatter::LectureFichier([&] {
    const int32_t taille = LireTaille();
    if (taille < 0) netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_TailleParametres());
    const int64_t contenu = GetFlux()->Position();
    // Computed before the content is read, so the check below does not depend on what its reader
    // did.
    fin = contenu + taille;
    if (AConstructeur)
      AConstructeur->GererParametresBase(this, taille, contenu - debut, debut);
    else
      FichierNetBase()->LireParametresBase(this, AErreur);
  });
  // Whoever handled the content, base or builder, must stop exactly at its end. A shorter or
  // longer read means the next tag would be sought in the wrong place.
  if (GetFlux()->Position() != fin) netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_TailleParametres());
}

bool TNetDatabaseFormatter::SectionSuit(const QString& ATag) {
  TStream* flux = GetFlux();
  const int64_t position = flux->Position();
  // The tag is encoded as the file's strings are, so raw bytes can be compared: "CMD" is a count
  // of 3, then three bytes.
  const QByteArray attendu = Encoder(GetEncodage(), ATag);
  // The count is looked at first: a long string is not read to be compared.
  uint8_t octets[4];
  if (flux->Read(octets, 4) == 4 && int64_t(netdatabaseformatter::LireEntier32(octets)) == attendu.size()) {
    QByteArray lu(attendu.size(), Qt::Uninitialized);
    if (flux->Read(lu.data(), int32_t(lu.size())) == lu.size() && lu == attendu) return true;
  }
  // Also done after a short read at the end of the stream. The same bytes can then be tried for
  // another tag, as when NetDonneeSuit answers false and CommandeSuit is asked next.
  flux->SetPosition(position);
  return false;
}

int32_t TNetDatabaseFormatter::LireTaille() {
  int32_t taille = 0;
  LireInteger(taille);
  // One answer, -1, covers both a negative size and one larger than what remains, so callers test
  // only the sign. Zero is valid and means an empty content.
  return (taille >= 0 && taille <= GetFlux()->Restant()) ? taille : -1;
}

bool TNetDatabaseFormatter::NetDonneeSuit() {
  if (SectionSuit(netdatabaseformatter::TagDonnee)) return true;
  // The end of the DATA blocks is the moment to compare counts. Classes without a base head have
  // no announced number and skip the test.
  if (Self().AvecEnteteNetBase() && FEnteteNetBase.NombreNetDonnees != FNombreNetDonneesLues)
    netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_NombreTables());
  return false;
}

void TNetDatabaseFormatter::LireNetDonneeAvecConstructeur(TCustomNetDonnee*& ANetDonnee,
                                                          TConstructeurSquelette* AConstructeur,
                                                          Ptr<IResultat>& AErreur) {
  ANetDonnee = nullptr;
  // The tag is already consumed, so this offset is that of the item's name; for PARAM the offset
  // given to the builder is that of the tag.
  const int64_t entete = GetFlux()->Position();
  QString nom;
  QString nomClasse;
  int32_t taille = -1;
  netdatabaseformatter::LectureFichier([&] {
    LireString(nom);
    LireString(nomClasse);
    taille = LireTaille();
  });
  if (taille < 0) netdatabaseformatter::ErreurLectureStream(Format(NetDatabaseFormatter_RS_TailleNetDonnee(), nom));
  const int64_t contenu = GetFlux()->Position();
  const int64_t fin = contenu + taille;
  // With a builder the base is not even asked for, so a skeleton can be made from a formatter that
  // has none.
  TCustomNetDonnee* donnee = AConstructeur ? nullptr : NetBase()->GetNetDonneeParNom(nom);
  if (AConstructeur) {
    AConstructeur->GererNetDonnee(this, nom, taille, contenu - entete, entete);
  } else if (!donnee) {
    // Only the content is skipped. The block still counts below: a head announcing 3 items, one of
    // them unknown, agrees with 3 blocks read.
    GetFlux()->SetPosition(fin);
    AErreur = Nouveau<TErreur>(Format(NetDatabaseFormatter_RS_NetDonneeInconnue(), nom));
  } else {
    // Tested before the item reads anything, so the data from its first block is not touched by
    // the second.
    if (FNetDonneesLues.contains(donnee))
      netdatabaseformatter::ErreurLectureStream(Format(NetDatabaseFormatter_RS_NetDonneeEnDouble(), nom));
    FNetDonneesLues.insert(donnee);
    // Every count the item reads is bounded by the item's end, not the file's.
    struct TFinNetDonnee {
      int64_t& Fin;
      int64_t Precedente;
      ~TFinNetDonnee() { Fin = Precedente; }
    } finDonnee{FFinNetDonnee, FFinNetDonnee};
    FFinNetDonnee = fin;
    try {
      donnee->Deserialiser(this, TFSTout::Class());
    } catch (EExceptionDeserializationNetDonnee& e) {
      // A soft error: the item is still returned and the reading goes on, provided that the item
      // stopped exactly at the block's end, as checked below.
      AErreur = e.GetResultat();
    } catch (const EReadError&) {
      // A field that runs past the end of the stream: the block is not what
      // its size says, a read error of the format.
      netdatabaseformatter::ErreurLectureStream(Format(NetDatabaseFormatter_RS_TailleNetDonnee(), nom));
    }
    ANetDonnee = donnee;
  }
  ++FNombreNetDonneesLues;
  if (GetFlux()->Position() != fin) netdatabaseformatter::ErreurLectureStream(Format(NetDatabaseFormatter_RS_TailleNetDonnee(), nom));
}

bool TNetDatabaseFormatter::VerifierReste(int64_t AOctets) {
  // With a block ending at 500 and the position at 480, a request for 30 bytes is refused even if
  // the stream holds 1000 more. A request within the block still passes through the inherited
  // check of the stream.
  if (FFinNetDonnee >= 0 && AOctets > FFinNetDonnee - GetFlux()->Position()) {
    // Within the stream perhaps, but past the item being read.
    if (GetAvecExceptions()) throw ErreurLecture();
    return false;
  }
  return TNetFormatter::VerifierReste(AOctets);
}

bool TNetDatabaseFormatter::CommandeSuit() { return SectionSuit(netdatabaseformatter::TagCommande); }

void TNetDatabaseFormatter::LireCommandeAvecConstructeur(Ptr<TCommandeModification>& ACommande,
                                                         TConstructeurSquelette* AConstructeur,
                                                         Ptr<IResultat>& AErreur) {
  ACommande = nullptr;
  const QString nomFichier = FichierNetBase() ? FichierNetBase()->GetNomFichier() : QString();
  TStream* flux = GetFlux();
  const int64_t entete = flux->Position();
  // Stays -1 when fewer than 4 bytes remain, so a cut inside the size itself joins the cut block
  // case below. A negative size actually read has raised before that.
  int32_t taille = -1;
  if (flux->Restant() >= 4) {
    LireInteger(taille);
    // A negative size is no cut: it is damage.
    if (taille < 0) netdatabaseformatter::ErreurLectureStream(Format(NetDatabaseFormatter_RS_ErreurCommande(), nomFichier));
  }
  if (taille < 0 || taille > flux->Restant()) {
    // A block cut off at the end of the file: a crash during an append. It
    // is no command; what was read before it stands, and nothing follows it.
    flux->Seek(0, TSeekOrigin::soEnd);
    AErreur = Nouveau<TErreur>(Format(NetDatabaseFormatter_RS_ErreurCommande(), nomFichier));
    return;
  }
  const int64_t contenu = flux->Position();
  const int64_t fin = contenu + taille;
  if (AConstructeur) {
    AConstructeur->GererCommande(this, taille, contenu - entete, entete);
    if (flux->Position() != fin)
      netdatabaseformatter::ErreurLectureStream(Format(NetDatabaseFormatter_RS_ErreurCommande(), nomFichier));
    return;
  }
  Ptr<IInterface> objet;
  netdatabaseformatter::LectureFichier([&] { objet = LireObjet(Self().SelectionCommandes()); });
  // The content names its own class, so the object read may be something other than a command; the
  // cast then gives null and the block is refused.
  Ptr<TCommandeModification> commande(dynamic_cast<TCommandeModification*>(objet.get()));
  // Both tests come before ACommande is set: after an error the caller holds no command.
  if (!commande || flux->Position() != fin)
    netdatabaseformatter::ErreurLectureStream(Format(NetDatabaseFormatter_RS_ErreurCommande(), nomFichier));
  ACommande = std::move(commande);
}

int32_t TNetDatabaseFormatter::LireEnteteFichier(TypeVersion& AVersion, uint8_t& AProduit) {
  // Set from the class before anything is read, so it is filled even when the answer is -1;
  // AVersion is changed only on success.
  AProduit = Self().ProduitFormatter();
  TStream* flux = GetFlux();
  const int64_t position = flux->Position();
  int32_t reponse = -1;
  try {
    flux->SetPosition(0);
    Ptr<IResultat> erreur;
    // The common reader replaces the head fields and resets the count of blocks read, so this call
    // does not belong between the DATA blocks of a reading in progress.
    LireParametresAvecConstructeur(true, erreur);
    AVersion = FVersion;
    reponse = 1;
  } catch (const Exception&) {
    reponse = -1;
  }
  flux->SetPosition(position);
  return reponse;
}

// ---------------------------------------------------------------------------
// Skeleton and sub-files.

std::unique_ptr<TSqueletteNetFichier> TNetDatabaseFormatter::FabriquerSquelette(IDecoupeurDonneesBrutes* ADecoupeur) {
  TStream* flux = GetFlux();
  // Restores the position when the method is left, also when a damaged file raises half-way.
  TPositionFluxRendue garde(flux);
  auto squelette = std::make_unique<TSqueletteNetFichier>();
  TConstructeurSquelette constructeur(squelette.get(), ADecoupeur);
  flux->SetPosition(0);
  Ptr<IResultat> erreur;
  LireParametresAvecConstructeur(&constructeur, false, erreur);
  // Called after each section, before the next tag is consumed: the builder thus knows where that
  // tag starts, while the block readers report offsets that follow it.
  constructeur.SetPositionSignature(flux->Position());
  TCustomNetDonnee* donnee = nullptr;
  while (NetDonneeSuit()) {
    LireNetDonneeAvecConstructeur(donnee, &constructeur, erreur);
    constructeur.SetPositionSignature(flux->Position());
  }
  while (CommandeSuit()) {
    Ptr<TCommandeModification> commande;
    // A last command cut short is only a soft error here: it is not handed to the builder, the
    // loop ends, and the skeleton holds what precedes it.
    LireCommandeAvecConstructeur(commande, &constructeur, erreur);
    constructeur.SetPositionSignature(flux->Position());
  }
  return squelette;
}

void TNetDatabaseFormatter::EcrireDepuisSquelette(const TSqueletteNetFichier& ASquelette, IFormatter* ACible,
                                                  TypeGenresElementSquelette AGenres, const QStringList& AExclus) {
  TypeEnsembleString exclus;
  exclus.Add(std::span<const QString>(AExclus.constData(), size_t(AExclus.size())));
  const bool tous = AGenres.EstVide();
  // An empty set selects every kind, so a caller cannot use it to ask for nothing.
  const auto demande = [&](TypeGenreElementSquelette AGenre) { return tous || AGenres.Contient(AGenre); };
  // For a target that reports failure by a negative answer instead of an exception: the first
  // failed write stops the copy.
  const auto ecrit = [](int32_t AReponse) {
    if (AReponse < 0) throw EExceptionEcritureFichier();
  };
  TStream* source = GetFlux();
  TPositionFluxRendue garde(source);

  // The heads are rebuilt from the skeleton's fields rather than copied, because an older head has
  // another layout. The order of the fields is that of EcrireEnteteFichier.
  if (demande(TypeGenreElementSquelette::GES_EnteteNetFichier)) {
    // The layout of version 1.4, whatever the version of the source file.
    const uint16_t signature = ASquelette.FEnteteNetFichier.Signature;
    const uint8_t entete[TailleEnteteNetFichier] = {uint8_t(signature), uint8_t(signature >> 8), 1, 4};
    netdatabaseformatter::EcritureFichier([&] {
      ecrit(ACible->EcrireOctets(entete, TailleEnteteNetFichier));
      ecrit(ACible->EcrireCardinal(ASquelette.FProduitEcrivain));
      ecrit(ACible->EcrireCardinal(ASquelette.FTypeLogicielEcrivain));
      ecrit(ACible->EcrireCardinal(ASquelette.FPaysDistribution));
      ecrit(ACible->EcrireInteger(int32_t(ASquelette.FVersionBase.Numeros.size())));
      for (uint8_t n : ASquelette.FVersionBase.Numeros) ecrit(ACible->EcrireCardinal(n));
    });
  }
  if (demande(TypeGenreElementSquelette::GES_EnteteNetBase) && ASquelette.FGestionEnteteNetBase) {
    // The head announces the items the whole sub-file holds, whether or not
    // this call writes their blocks.
    int32_t nombre = 0;
    // The count is made again from the elements, not taken from the source head: with 5 items of
    // which 2 are excluded, the new head announces 3, the number a later read expects.
    for (int32_t i = 0; i < ASquelette.GetNombreElements(); ++i) {
      const TElementSquelette* e = ASquelette.GetElement(i);
      if (e->Genre() == TypeGenreElementSquelette::GES_NetDonnee && !exclus.Contains(e->Nom())) ++nombre;
    }
    uint8_t brut[TailleEnteteNetBase];
    netdatabaseformatter::EcrireEntier32(brut, uint32_t(nombre));
    netdatabaseformatter::EcrireEntier32(brut + 4, ASquelette.FEnteteNetBase.Flags);
    netdatabaseformatter::EcrireChaineCourte(brut + 8, 40, TailleIdentifiantBase,
                                             ASquelette.FEnteteNetBase.IdentifiantBase);
    netdatabaseformatter::EcritureFichier([&] { ecrit(ACible->EcrireOctets(brut, TailleEnteteNetBase)); });
  }
  for (int32_t i = 0; i < ASquelette.GetNombreElements(); ++i) {
    const TElementSquelette* e = ASquelette.GetElement(i);
    if (!demande(e->Genre())) continue;
    if (e->Genre() == TypeGenreElementSquelette::GES_NetDonnee && exclus.Contains(e->Nom())) continue;
    if (e->Taille() <= 0) continue;
    netdatabaseformatter::EcritureFichier([&] {
      // Checked before copying: a range starting at 900 with 200 bytes, in a stream of 1000,
      // leaves only 100 and raises instead of giving a short block.
      if (source->Seek(e->Debut(), TSeekOrigin::soBeginning) != e->Debut() || source->Restant() < e->Taille())
        throw EExceptionEcritureFichier();
      // Bytes go straight from stream to stream without being decoded, so the strings in them keep
      // the source's encoding and the target must use the same one.
      ACible->GetFlux()->CopyFrom(*source, e->Taille());
    });
  }
}

// ---------------------------------------------------------------------------

uint8_t TNetFormatterBaseUtilisateurs::ProduitFormatter(const TNetFormatterClass& Self) {
  return uint8_t(TypeProduitQuarnSolvane::PQS_BASEUTILISATEUR);
}

void TNetFormatterBaseUtilisateurs::LireParametres(Ptr<IResultat>& AErreur) {
  // Must run first, since ProduitLu() answers from the head just read. The head and parameters
  // have therefore already reached the base when the product is refused below.
  TNetDatabaseFormatter::LireParametres(AErreur);
  // Asked of the persisted base itself (a users base answers for the product).
  INetBaseFichier* netBase = FichierNetBase() ? FichierNetBase()->GetNetBaseFichier() : nullptr;
  Ptr<IProduitBaseUtilisateurs> base = netBase ? Supports<IProduitBaseUtilisateurs>(netBase) : nullptr;
  // A base offering IProduitBaseUtilisateurs decides alone, and may accept other kinds; without
  // it, only PQS_BASEUTILISATEUR passes.
  const bool accepte = base ? base->AccepterProduitFichier(ProduitLu())
                            : ProduitLu() == uint8_t(TypeProduitQuarnSolvane::PQS_BASEUTILISATEUR);
  if (!accepte) netdatabaseformatter::ErreurLectureStream(NetDatabaseFormatter_RS_MauvaisProduit());
}

void TListeNetFormatterClassBaseUtilisateurs::Remplir(const TNetFormatterClass*& AClasseCourante,
                                                      std::vector<const TNetFormatterClass*>& AClasses) {
  // The current class must also be in the list of classes: one is for writing, the other for
  // recognising files.
  AClasseCourante = &TNetFormatterBaseUtilisateurs::Class();
  AClasses = {&TNetFormatterBaseUtilisateurs::Class()};
}

KS_CLASSE_DEFINIE(TNetFormatterBaseUtilisateurs)
KS_CLASSE_DEFINIE(TListeNetFormatterClassBaseUtilisateurs)

}  // namespace ks
