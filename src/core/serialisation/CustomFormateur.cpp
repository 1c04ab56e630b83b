/*
 * Writes an object as a section holding its registered name and then whatever the format class
 * emits, and rebuilds it by looking that name up, instantiating it and letting the format class
 * fill it. Both object readers go through LireEtInscrire's counterpart LireEtInstancier and share
 * a depth counter kept in the formatter. Generic Write and Read pick an elementary call from the
 * type description, so the two must stay symmetrical. Elementary failures answer -1 or raise,
 * according to FAvecExceptions; errors about names, classes and object kinds raise whatever that
 * setting is.
 */
#include "core/serialisation/CustomFormateur.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"
#include "core/text/PageCodeAnsi.h"

namespace ks {

// The %1 and %2 places are filled by arg() at the throw, so a reworded text has to keep the places
// its throw supplies.
KS_CHAINE_RESSOURCE(CustomFormateur, MetaInfoIncompletes,
                    "Les méta-informations de nom \"%1\" sont incomplètes ou manquantes.")
KS_CHAINE_RESSOURCE(CustomFormateur, SansMetaInfoClasse, "L'interface ne supporte pas IAvecMetaInfoClasse")
KS_CHAINE_RESSOURCE(CustomFormateur, SansInstanciateur, "Pas d'instanciateur pour les méta-informations de nom %1")
KS_CHAINE_RESSOURCE(CustomFormateur, SeulementInterfacables, "On ne sait desérialiser que des objets interfaçables")
KS_CHAINE_RESSOURCE(CustomFormateur, SansIInterface, "La classe %1 n'implémente pas IInterface")
KS_CHAINE_RESSOURCE(CustomFormateur, AutoLiberationInstance,
                    "La classe %1 se libère seule : elle ne se lit pas comme une instance")
KS_CHAINE_RESSOURCE(CustomFormateur, PasUneClasse, "Le type %1 n'est pas une classe")
KS_CHAINE_RESSOURCE(CustomFormateur, ClasseNonAttendue, "La classe %1 n'est pas une classe %2 attendue ici")
KS_CHAINE_RESSOURCE(CustomFormateur, EcritureTypeInconnu, "%1.Write () ne sait pas écrire une donnée de type %2")
KS_CHAINE_RESSOURCE(CustomFormateur, LectureTypeInconnu, "%1.Read () ne sait pas lire une donnée de type %2")

QByteArray Encoder(TypeEncodageFormateur AEncodage, const QString& ATexte) {
  // The three branches must match those of Decoder, or text comes back altered. For example "é"
  // becomes E9 00 in UTF-16LE and C3 A9 in UTF-8, which is also the branch taken by an encoding
  // not tested here.
  if (AEncodage == TypeEncodageFormateur::UTF16LE) {
    QStringEncoder encodeur(QStringConverter::Utf16LE);
    return encodeur.encode(ATexte);
  }
  if (AEncodage == TypeEncodageFormateur::ANSI) return ChaineEnAnsi(ATexte);
  return ATexte.toUtf8();
}

QString Decoder(TypeEncodageFormateur AEncodage, const QByteArray& AOctets) {
  if (AEncodage == TypeEncodageFormateur::UTF16LE) {
    QStringDecoder decodeur(QStringConverter::Utf16LE);
    return decodeur.decode(AOctets);
  }
  // The ANSI and UTF-8 branches raise nothing on malformed UTF-8: fromUtf8 puts replacement
  // characters where the bytes are invalid.
  if (AEncodage == TypeEncodageFormateur::ANSI) return AnsiEnChaine(AOctets);
  return QString::fromUtf8(AOctets);
}

namespace {
// Stands for a null reference on the wire, so meta-information registered under this exact name
// could not be read back: LireMetaInfo stops at it before any lookup.
const QString NomNil = QStringLiteral("NIL");

// Runs a section's end even when the body raises.
template <class F>
void DansUneSection(bool AvecSection, F&& Corps, IFormatterTypesSimples* F_, bool Lecture, const QString& Nom) {
  // Opened outside the try: a section whose opening raises was never entered and must not be
  // closed.
  if (AvecSection) Lecture ? F_->DebutSectionLecture(Nom) : F_->DebutSectionEcriture(Nom);
  try {
    Corps();
  } catch (...) {
    // The section calls of nested objects stay paired when a body fails, and the original
    // exception then goes on to the caller.
    if (AvecSection) Lecture ? F_->FinSectionLecture() : F_->FinSectionEcriture();
    throw;
  }
  // Kept after the try block, so that a closing call that raises is not followed by a second one
  // from the handler.
  if (AvecSection) Lecture ? F_->FinSectionLecture() : F_->FinSectionEcriture();
}
}  // namespace

TCustomFormateur::TCustomFormateur(TypeEncodageFormateur Encodage, bool PossedeFlux, TStream* Flux)
    : TObjetInterfacable(false), FFluxPossede(PossedeFlux ? Flux : nullptr), FFlux(Flux), FEncodage(Encodage) {
  // Without a stream the formatter owns the one it makes, even when PossedeFlux is false.
  if (!FFlux) {
    FFluxPossede = std::make_unique<TMemoryStream>();
    FFlux = FFluxPossede.get();
  }
}

// FFlux is initialised from FFluxPossede, not from the parameter, which has been moved from by
// then. This relies on FFluxPossede being declared before FFlux in the class, since members are
// initialised in declaration order.
TCustomFormateur::TCustomFormateur(TypeEncodageFormateur Encodage, std::unique_ptr<TStream> Flux)
    : TObjetInterfacable(false),
      FFluxPossede(Flux ? std::move(Flux) : std::make_unique<TMemoryStream>()),
      FFlux(FFluxPossede.get()),
      FEncodage(Encodage) {}

TCustomFormateur::~TCustomFormateur() = default;

void TCustomFormateur::Destroy() {
  // A borrowed stream is left alone. For an owned one, the plain pointer is cleared first so that
  // it never designates a destroyed stream.
  if (FFluxPossede) {
    FFlux = nullptr;
    FFluxPossede.reset();
  }
  FContexteSerialisation = nullptr;
  TObjetInterfacable::Destroy();
}

EReadError TCustomFormateur::ErreurLecture() { return EReadError(Exception_RS_ErreurLectureFlux()); }

EWriteError TCustomFormateur::ErreurEcriture() {
  return EWriteError(Exception_RS_ErreurEcritureFlux());
}

// Returns only when exceptions are off, so callers must still deal with the -1.
int32_t TCustomFormateur::EchecLecture() {
  if (FAvecExceptions) throw ErreurLecture();
  return -1;
}

int32_t TCustomFormateur::EchecEcriture() {
  if (FAvecExceptions) throw ErreurEcriture();
  return -1;
}

bool TCustomFormateur::VerifierReste(int64_t Octets) {
  // A negative count, as a corrupt length may give, is refused like one that is too large. With 10
  // bytes left, 10 passes and 11 fails. The false answer is seen only with exceptions off.
  if (Octets >= 0 && Octets <= GetFlux()->Restant()) return true;
  EchecLecture();
  return false;
}

int32_t TCustomFormateur::EcrireOctets(const void* Donnees, int32_t Taille) {
  int32_t total = 0;
  const auto* octets = static_cast<const uint8_t*>(Donnees);
  // A -1 does not stop the loop: the remaining bytes are still attempted, but the total stays -1.
  // Three bytes answering 1 each give 3; if the second answers -1 the result is -1. A size of zero
  // or less gives 0.
  for (int32_t i = 0; i < Taille; ++i) CumulerResultat(total, EcrireByte(octets[i]));
  return total;
}

int32_t TCustomFormateur::LireOctets(void* Donnees, int32_t Taille) {
  int32_t total = 0;
  auto* octets = static_cast<uint8_t*>(Donnees);
  for (int32_t i = 0; i < Taille; ++i) CumulerResultat(total, LireByte(octets[i]));
  return total;
}

// --- meta-information and objects ---------------------------------------------

int32_t TCustomFormateur::EcrireMetaInfo(IMetaInfo* MetaInfo) {
  const QString texte = MetaInfo ? MetaInfo->GetNom() : NomNil;
  int32_t r = 0;
  DansUneSection(!FSansSections, [&] { r = EcrireString(texte); }, this, false, QStringLiteral("NomMetaInfo"));
  return r;
}

int32_t TCustomFormateur::LireMetaInfo(Ptr<IMetaInfo>& MetaInfo) {
  // Cleared first, so the caller holds no earlier reference when the read fails or finds the null
  // name.
  MetaInfo = nullptr;
  QString texte;
  int32_t r = 0;
  DansUneSection(!FSansSections, [&] { r = LireString(texte); }, this, true, QStringLiteral("NomMetaInfo"));
  // Both cases leave MetaInfo null; the sign of the answer tells a failed read from a null
  // reference.
  if (r < 0 || texte == NomNil) return r;
  // An unknown name raises even with exceptions off, because the fields that follow cannot be
  // interpreted without it.
  MetaInfo = TSingletonMetaInfo::GetMetaInfoParNom(texte);
  if (!MetaInfo)
    throw Exception(
        CustomFormateur_RS_MetaInfoIncompletes().arg(texte));
  return r;
}

void TCustomFormateur::EcrireObjet(IInterface* Objet, const TCustomFormatSerialisationClass& Format) {
  DansUneSection(
      !FSansSections,
      [&] {
        if (!Objet) {
          // A null object is its name alone inside the section; no format call is made, and the
          // reader likewise stops after the name.
          EcrireMetaInfo(nullptr);
          return;
        }
        Ptr<IAvecMetaInfoClasse> avecMeta = Supports<IAvecMetaInfoClasse>(Objet);
        // Raised before the name is written, though the section is already open; DansUneSection
        // closes it.
        if (!avecMeta) throw Exception(CustomFormateur_RS_SansMetaInfoClasse());
        {
          // This block ends the lock before the fields are written, so the registry is not held
          // during a possibly long, nested serialisation.
          TVerrouMetaInfo verrou;
          Ptr<IMetaInfoClasse> meta = avecMeta->GetMetaInfoClasse();
          EcrireMetaInfo(meta.get());
        }
        Format.SerialiserObjet(Objet, this);
      },
      this, false, QStringLiteral("Objet"));
}

TObject* TCustomFormateur::LireEtInstancier(const TCustomFormatSerialisationClass& Format, const TClass* ARacine) {
  // Held from the name lookup through the instantiation, and released on return, before the caller
  // reads the fields.
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfo> meta;
  LireMetaInfo(meta);
  if (!meta) return nullptr;
  if (ARacine) {
    // The check works on the class the meta-information describes, so a name that designates no
    // class is refused too, and no constructor runs for a refused one.
    Ptr<IMetaInfoClasse> metaClasse = Supports<IMetaInfoClasse>(meta);
    if (!metaClasse || !metaClasse->GetClasse() || !metaClasse->GetClasse()->InheritsFrom(ARacine))
      throw Exception(CustomFormateur_RS_ClasseNonAttendue().arg(meta->GetNom(), ARacine->ClassName()));
  }
  Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
  if (!instanciateur)
    throw Exception(CustomFormateur_RS_SansInstanciateur().arg(meta->GetNom()));
  return instanciateur->Instancier();
}

namespace {
// Counts the objects being read one inside another, and refuses to go deeper
// than a stream of any real base could need: the read would exhaust the stack.
class TNiveauLectureObjet {
 public:
  explicit TNiveauLectureObjet(int32_t& AProfondeur) : FProfondeur(AProfondeur) {
    // Tested before the increment because a constructor that throws gets no destructor call, which
    // would leave the count too high. With the limit at 500, the 500th nested object enters at 499
    // and the next is refused. It raises even with exceptions off.
    if (FProfondeur >= TCustomFormateur::ProfondeurObjetsMax) throw TCustomFormateur::ErreurLecture();
    ++FProfondeur;
  }
  // A copy would decrement the shared counter a second time.
  TNiveauLectureObjet(const TNiveauLectureObjet&) = delete;
  TNiveauLectureObjet& operator=(const TNiveauLectureObjet&) = delete;
  ~TNiveauLectureObjet() { --FProfondeur; }

 private:
  int32_t& FProfondeur;
};

// An object made by an instantiator, freed unless it is handed on.
struct TLibererObjetLu {
  void operator()(TObject* AObjet) const { LibererObjet(AObjet); }
};
using TObjetLu = std::unique_ptr<TObject, TLibererObjetLu>;

Exception ErreurObjetNonInterfacable() {
  return Exception(CustomFormateur_RS_SeulementInterfacables());
}
}  // namespace

Ptr<IInterface> TCustomFormateur::LireObjet(const TCustomFormatSerialisationClass& Format) {
  return LireObjetDeClasse(Format, nullptr);
}

Ptr<IInterface> TCustomFormateur::LireObjetDerive(const TCustomFormatSerialisationClass& Format, const TClass& Racine) {
  return LireObjetDeClasse(Format, &Racine);
}

Ptr<IInterface> TCustomFormateur::LireObjetDeClasse(const TCustomFormatSerialisationClass& Format,
                                                    const TClass* ARacine) {
  // Taken before the section opens and given back on every exit, including exceptions, so the
  // formatter's count returns to its earlier value.
  const TNiveauLectureObjet niveau(FProfondeurLecture);
  Ptr<IInterface> resultat;
  DansUneSection(
      !FSansSections,
      [&] {
        // Only this object is filtered, not those read inside it.
        TObjetLu objet(LireEtInstancier(Format, ARacine));
        // Leaves the lambda only: the section is still closed and the answer is a null reference.
        if (!objet) return;
        // Only a counted object can be handed back as a reference: anything
        // else (a serialisable exception named where an object belongs) could
        // never be freed by whoever holds the answer.
        auto* compte = dynamic_cast<TObjetInterfacable*>(objet.get());
        // The object still belongs to objet here, so the throw frees it.
        if (!compte) throw ErreurObjetNonInterfacable();
        resultat = Supports<IInterface>(objet.release());
        if (!resultat) {
          // release() has already given up ownership, so the object must be freed by hand when no
          // interface was obtained.
          compte->Free();
          throw ErreurObjetNonInterfacable();
        }
        // Counted from now on: it goes with its last reference, also when the
        // read below fails, instead of living on unreachable.
        compte->Liberer();
        // Objects read inside this one come back through the formatter and raise the depth count
        // again.
        Format.DeserialiserObjet(resultat.get(), this);
      },
      this, true, QStringLiteral("Objet"));
  return resultat;
}

void TCustomFormateur::EcrireInstance(TObject* Instance, const TCustomFormatSerialisationClass& Format) {
  if (!Instance) {
    EcrireObjet(nullptr, Format);
    return;
  }
  // The reference is held until the write ends; a null instance has already been handled as a null
  // object.
  Ptr<IInterface> objet = Supports<IInterface>(Instance);
  if (!objet)
    throw Exception(CustomFormateur_RS_SansIInterface().arg(Instance->ClassName()));
  EcrireObjet(objet.get(), Format);
}

TObject* TCustomFormateur::LireInstance(const TCustomFormatSerialisationClass& Format) {
  const TNiveauLectureObjet niveau(FProfondeurLecture);
  // Declared outside the section so that it still owns the object if the body or the section's
  // closing raises.
  TObjetLu objet;
  DansUneSection(
      !FSansSections,
      [&] {
        // No root class is given, so the class is not filtered here.
        objet.reset(LireEtInstancier(Format, nullptr));
        if (!objet) return;
        // The instance is handed to the caller without a reference: a
        // self-freeing one would go with the reference taken to read it.
        if (auto* compte = dynamic_cast<TObjetInterfacable*>(objet.get()); compte && compte->EstAutoLibere())
          throw Exception(CustomFormateur_RS_AutoLiberationInstance()
                              .arg(objet->ClassName()));
        // This reference ends with the lambda; the object survives it because self-freeing ones
        // were refused just above.
        Ptr<IInterface> interface = Supports<IInterface>(objet.get());
        if (!interface) throw ErreurObjetNonInterfacable();
        Format.DeserialiserObjet(interface.get(), this);
      },
      this, true, QStringLiteral("Objet"));
  // Ownership passes to the caller only once the section has closed without raising.
  return objet.release();
}

int32_t TCustomFormateur::EcrireClasse(const TClass* Classe) {
  // Covers both the lookup and the writing of the name. A null result of the lookup is written as
  // the null name.
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(Classe);
  return EcrireMetaInfo(meta.get());
}

int32_t TCustomFormateur::LireClasse(const TClass*& Classe) {
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfo> meta;
  const int32_t r = LireMetaInfo(meta);
  // On a failed read Classe keeps its previous value, whereas the null name sets it to nullptr.
  if (r < 0) return r;
  if (!meta) {
    Classe = nullptr;
    return r;
  }
  Ptr<IMetaInfoClasse> metaClasse = Supports<IMetaInfoClasse>(meta);
  if (!metaClasse) throw Exception(CustomFormateur_RS_PasUneClasse().arg(meta->GetNom()));
  Classe = metaClasse->GetClasse();
  return r;
}

// --- generic values ----------------------------------------------------------

namespace {
template <class T>
const T& Valeur(const void* p) {
  // Nothing checks the cast: the type description given to Write or Read must match the real
  // storage, or the wrong number of bytes is accessed.
  return *static_cast<const T*>(p);
}
template <class T>
T& Cible(void* p) {
  return *static_cast<T*>(p);
}
}  // namespace

int32_t TCustomFormateur::Write(const void* V, const TTypeInfo* Type) {
  switch (Type->Kind) {
    case TTypeKind::tkInteger:
      // The ordinal type fixes width and sign, so the value 200 in an otUByte goes through
      // EcrireByte, not a 32-bit write.
      switch (Type->OrdType) {
        case TOrdType::otSByte: return EcrireShortInt(Valeur<int8_t>(V));
        case TOrdType::otUByte: return EcrireByte(Valeur<uint8_t>(V));
        case TOrdType::otSWord: return EcrireSmallInt(Valeur<int16_t>(V));
        case TOrdType::otUWord: return EcrireWord(Valeur<uint16_t>(V));
        case TOrdType::otSLong: return EcrireInteger(Valeur<int32_t>(V));
        case TOrdType::otULong: return EcrireCardinal(Valeur<uint32_t>(V));
      }
      // An ordinal type outside the six leaves the inner switch and reaches the exception at the
      // end.
      break;
    case TTypeKind::tkFloat:
      switch (Type->FloatType) {
        case TFloatType::ftSingle: return EcrireSingle(Valeur<float>(V));
        case TFloatType::ftDouble: return EcrireDouble(Valeur<double>(V));
        case TFloatType::ftExtended: return EcrireExtended(Valeur<Extended>(V));
        default: return 0;
      }
    case TTypeKind::tkClassRef: return EcrireClasse(Valeur<const TClass*>(V));
    case TTypeKind::tkInt64: return EcrireInt64(Valeur<int64_t>(V));
    case TTypeKind::tkUString: return EcrireString(Valeur<QString>(V));
    default: break;
  }
  throw Exception(CustomFormateur_RS_EcritureTypeInconnu()
                      .arg(ClassName(), NomTypeKind(Type->Kind)));
}

int32_t TCustomFormateur::Read(void* V, const TTypeInfo* Type) {
  // Each case has to pair with the one in Write, since the stream is read back with the call that
  // matches the one that wrote it.
  switch (Type->Kind) {
    case TTypeKind::tkInteger:
      switch (Type->OrdType) {
        case TOrdType::otSByte: return LireShortInt(Cible<int8_t>(V));
        case TOrdType::otUByte: return LireByte(Cible<uint8_t>(V));
        case TOrdType::otSWord: return LireSmallInt(Cible<int16_t>(V));
        case TOrdType::otUWord: return LireWord(Cible<uint16_t>(V));
        case TOrdType::otSLong: return LireInteger(Cible<int32_t>(V));
        case TOrdType::otULong: return LireCardinal(Cible<uint32_t>(V));
      }
      break;
    case TTypeKind::tkFloat:
      switch (Type->FloatType) {
        case TFloatType::ftSingle: return LireSingle(Cible<float>(V));
        case TFloatType::ftDouble: return LireDouble(Cible<double>(V));
        case TFloatType::ftExtended: return LireExtended(Cible<Extended>(V));
        default: return 0;
      }
    case TTypeKind::tkClassRef: return LireClasse(Cible<const TClass*>(V));
    case TTypeKind::tkInt64: return LireInt64(Cible<int64_t>(V));
    case TTypeKind::tkUString:
      // Emptied beforehand, so old text does not remain if the read fails before setting the
      // string.
      Cible<QString>(V).clear();
      return LireString(Cible<QString>(V));
    default: break;
  }
  throw Exception(CustomFormateur_RS_LectureTypeInconnu()
                      .arg(ClassName(), NomTypeKind(Type->Kind)));
}

KS_CLASSE_DEFINIE(TCustomFormateur)

}  // namespace ks
