/*
 * Writes, reads, compares and declares the value types used by typed parameters, and ties each
 * parameter class to the meta-information of its value type. A parameter's stored forms all end in
 * SerialiserValeur or DeserialiserValeur, which the typed template forwards to the methods class
 * of its type, and from there to the formatter. Arrays share two helpers that put a count before
 * the elements. Declaring a parameter class asks its methods class for the value type, then links
 * the two through extensions, under the registry lock. Writers and readers must keep the same
 * field order, because nothing in the all-fields form names the fields.
 */
#include "core/serialisation/Parametres.h"

#include "core/serialisation/CustomFormateur.h"
#include "core/text/Collation.h"

namespace ks {

namespace {

// These GUIDs are the identities under which the value types are requested from the registry. Each
// one belongs to a single methods class below; two types sharing one would ask for the same
// meta-information.
constexpr TGUID GuidBooleen = TGUID::Lire("{D5381AE6-CC50-4DE4-A078-91796D74706F}");
constexpr TGUID GuidByteArray = TGUID::Lire("{CF6E2D22-3BF4-4CC6-8AF9-BBE5E0682370}");
constexpr TGUID GuidCardinal = TGUID::Lire("{D4B4E294-DF27-413D-9616-D75D69765B60}");
constexpr TGUID GuidDateTime = TGUID::Lire("{C975B4F3-007D-4FC7-BC86-0EF14028FD5D}");
constexpr TGUID GuidInt64 = TGUID::Lire("{D15B85B0-D6DE-4430-BC7C-300B6B69116C}");
constexpr TGUID GuidInteger = TGUID::Lire("{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}");
constexpr TGUID GuidIntegerArray = TGUID::Lire("{E60715E5-D9CB-49C8-804A-4D3EEBEE38BE}");
constexpr TGUID GuidReal = TGUID::Lire("{D7216D02-09B3-4B38-9C83-F7435A77B025}");
constexpr TGUID GuidString = TGUID::Lire("{D1A6AC12-502B-45F7-ACB9-66CBE41680B7}");

// The value type's meta-information, made on first request under its names.
Ptr<IMetaInfo> DeclarerType(const TGUID& AGuid, const QString& ANom, const QStringList& AAutresNoms = {}) {
  // The lock covers the lookup and any creation until the result has been built.
  // DeclarerMetaInfoClasse already holds it when it reaches this point on the same thread, so the
  // lock has to remain re-entrant.
  TVerrouMetaInfo verrou;
  return TSingletonMetaInfo::GetMetaInfo(AGuid, ANom, AAutresNoms);
}

// The count (Integer), then each element through AEcrire.
template <class T, class F>
int32_t EcrireTableau(const std::vector<T>& AValeur, IFormatterTypesSimples* AFormateur, F AEcrire) {
  // The count is written even for an empty array, which is then stored as the count alone. With
  // TBinaryFormatter, three bytes take 4 + 3 = 7 bytes, and two Integers take 4 + 2 * 4 = 12.
  int32_t total = AFormateur->EcrireLongInt(int32_t(AValeur.size()));
  for (const T& element : AValeur) {
    // Testing before each element also catches a failed write of the count, so no element follows
    // a count that was not written.
    if (total == -1) break;
    TCustomFormateur::CumulerResultat(total, AEcrire(element));
  }
  return total;
}

// The count, then that many elements through ALire; AValeur changes only
// when everything was read.
template <class T, class F>
int32_t LireTableau(std::vector<T>& AValeur, IFormatterTypesSimples* AFormateur, F ALire) {
  int32_t nombre = 0;
  int32_t total = AFormateur->LireLongInt(nombre);
  // A negative answer of whatever value becomes -1, the one failure value that the loops here and
  // their callers test for.
  if (total < 0) return -1;
  // Every element takes at least one byte: a negative count, or one larger
  // than what remains, comes from a forged or truncated stream.
  if (!AFormateur->VerifierReste(nombre)) return -1;
  // The allocation must come after the check: cast to size_t, a count of -1 would ask for an
  // enormous vector. The check assumes one byte per element, so for Integers it only bounds the
  // size; with 8 bytes left a count of 8 passes, and the shortage shows up in the element reads.
  std::vector<T> lu(static_cast<std::size_t>(nombre));
  for (T& element : lu) {
    TCustomFormateur::CumulerResultat(total, ALire(element));
    if (total == -1) return -1;
  }
  // The elements were read into a local vector, so each earlier return leaves the caller's array
  // as it was. A count of 0 skips the loop and replaces the array with an empty one.
  AValeur = std::move(lu);
  return total;
}

// Only mode 1 reverses the order; other modes leave the result alone. A result of -1 becomes 1,
// and 0 stays 0, so equal values remain equal in both directions.
int32_t Orienter(int32_t AComparaison, int32_t AMode) { return AMode == 1 ? -AComparaison : AComparaison; }

}  // namespace

// --- links ------------------------------------------------------------------------

void TAvecMetaInfoTypeDonnee::Destroy() {
  // The back link has to be handled while FMetaInfo still holds its counted reference, since the
  // link is reached through the value type. SetMetaInfoTypeDonnee may have stored nil, in which
  // case there is nothing to undo.
  if (FMetaInfo) {
    const Ptr<IInterface> conteneur = GetConteneur();
    Ptr<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(FMetaInfo);
    if (conteneur && lien) {
      Ptr<IMetaInfoClasse> lie = lien->GetClasseParametre();
      // The type keeps no pointer to the meta-information that goes now.
      if (lie && static_cast<IInterface*>(lie.get()) == conteneur.get()) lien->SetClasseParametre(nullptr);
    }
  }
  FMetaInfo = nullptr;
  TObjetInterfacable::Destroy();
}

// --- methods classes ----------------------------------------------------------------

int32_t TMethodesBooleen::Serialiser(bool AValeur, IFormatterTypesSimples* AFormateur,
                                     const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->EcrireBoolean(AValeur);
}

int32_t TMethodesBooleen::Deserialiser(bool& AValeur, IFormatterTypesSimples* AFormateur,
                                       const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->LireBoolean(AValeur);
}

Ptr<IMetaInfo> TMethodesBooleen::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return DeclarerType(GuidBooleen, QStringLiteral("BOOLEAN"));
}

int32_t TMethodesByteArray::Serialiser(const TByteDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                                       const TCustomFormatSerialisationClass& AFormat) {
  // Each byte goes through the formatter separately instead of as one block, which keeps the
  // stored form the same element by element as the one Deserialiser expects.
  return EcrireTableau(AValeur, AFormateur, [AFormateur](uint8_t e) { return AFormateur->EcrireByte(e); });
}

int32_t TMethodesByteArray::Deserialiser(TByteDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                                         const TCustomFormatSerialisationClass& AFormat) {
  // The lambda takes its element by reference, so LireByte fills the slot of the helper's
  // temporary vector directly.
  return LireTableau(AValeur, AFormateur, [AFormateur](uint8_t& e) { return AFormateur->LireByte(e); });
}

Ptr<IMetaInfo> TMethodesByteArray::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return DeclarerType(GuidByteArray, QStringLiteral("TBYTEDYNARRAY"), {QStringLiteral("TBYTES")});
}

int32_t TMethodesCardinal::Serialiser(uint32_t AValeur, IFormatterTypesSimples* AFormateur,
                                      const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->EcrireCardinal(AValeur);
}

int32_t TMethodesCardinal::Deserialiser(uint32_t& AValeur, IFormatterTypesSimples* AFormateur,
                                        const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->LireCardinal(AValeur);
}

Ptr<IMetaInfo> TMethodesCardinal::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  // All four names lead to the same GUID, so a type written as UINT32 or LONGWORD shares the
  // meta-information of CARDINAL.
  return DeclarerType(GuidCardinal, QStringLiteral("CARDINAL"),
                      {QStringLiteral("LONGWORD"), QStringLiteral("LONGCARD"), QStringLiteral("UINT32")});
}

int32_t TMethodesCardinal::Comparer(uint32_t AValeur1, uint32_t AValeur2, const void* AParam, int32_t AMode) {
  // The values are compared, not subtracted: 0 - 3000000000 wraps to 1294967296 in unsigned
  // arithmetic, which would wrongly rank 0 as the greater. For 3 and 5 this gives -1, which mode 1
  // turns into 1, placing 5 first.
  const int32_t r = AValeur1 < AValeur2 ? -1 : (AValeur1 > AValeur2 ? 1 : 0);
  return Orienter(r, AMode);
}

int32_t TMethodesDateTime::Serialiser(TDateTime AValeur, IFormatterTypesSimples* AFormateur,
                                      const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->EcrireDateTime(AValeur);
}

int32_t TMethodesDateTime::Deserialiser(TDateTime& AValeur, IFormatterTypesSimples* AFormateur,
                                        const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->LireDateTime(AValeur);
}

Ptr<IMetaInfo> TMethodesDateTime::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return DeclarerType(GuidDateTime, QStringLiteral("TDateTime"));
}

int32_t TMethodesInt64::Serialiser(int64_t AValeur, IFormatterTypesSimples* AFormateur,
                                   const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->EcrireInt64(AValeur);
}

int32_t TMethodesInt64::Deserialiser(int64_t& AValeur, IFormatterTypesSimples* AFormateur,
                                     const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->LireInt64(AValeur);
}

Ptr<IMetaInfo> TMethodesInt64::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return DeclarerType(GuidInt64, QStringLiteral("INT64"));
}

int32_t TMethodesInteger::Serialiser(int32_t AValeur, IFormatterTypesSimples* AFormateur,
                                     const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->EcrireInteger(AValeur);
}

int32_t TMethodesInteger::Deserialiser(int32_t& AValeur, IFormatterTypesSimples* AFormateur,
                                       const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->LireInteger(AValeur);
}

Ptr<IMetaInfo> TMethodesInteger::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return DeclarerType(GuidInteger, QStringLiteral("INTEGER"), {QStringLiteral("LONGINT")});
}

int32_t TMethodesIntegerArray::Serialiser(const TIntegerDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                                          const TCustomFormatSerialisationClass& AFormat) {
  // Elements use EcrireInteger, the same operation as a single Integer, and the matching
  // Deserialiser must keep using LireInteger.
  return EcrireTableau(AValeur, AFormateur, [AFormateur](int32_t e) { return AFormateur->EcrireInteger(e); });
}

int32_t TMethodesIntegerArray::Deserialiser(TIntegerDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                                            const TCustomFormatSerialisationClass& AFormat) {
  return LireTableau(AValeur, AFormateur, [AFormateur](int32_t& e) { return AFormateur->LireInteger(e); });
}

Ptr<IMetaInfo> TMethodesIntegerArray::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return DeclarerType(GuidIntegerArray, QStringLiteral("TINTEGERDYNARRAY"));
}

int32_t TMethodesReal::Serialiser(double AValeur, IFormatterTypesSimples* AFormateur,
                                  const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->EcrireDouble(AValeur);
}

int32_t TMethodesReal::Deserialiser(double& AValeur, IFormatterTypesSimples* AFormateur,
                                    const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->LireDouble(AValeur);
}

Ptr<IMetaInfo> TMethodesReal::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  // REAL and DOUBLE are one type here: both stand for the C++ double that EcrireDouble and
  // LireDouble carry.
  return DeclarerType(GuidReal, QStringLiteral("REAL"), {QStringLiteral("DOUBLE")});
}

int32_t TMethodesString::Serialiser(const QString& AValeur, IFormatterTypesSimples* AFormateur,
                                    const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->EcrireString(AValeur);
}

int32_t TMethodesString::Deserialiser(QString& AValeur, IFormatterTypesSimples* AFormateur,
                                      const TCustomFormatSerialisationClass& AFormat) {
  return AFormateur->LireString(AValeur);
}

Ptr<IMetaInfo> TMethodesString::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return DeclarerType(GuidString, QStringLiteral("STRING"));
}

int32_t TMethodesString::Comparer(const QString& AValeur1, const QString& AValeur2, const void* AParam,
                                  int32_t AMode) {
  // The final false makes the collation ignore case, so texts differing only in case compare as 0,
  // in either mode.
  return Orienter(ComparerTextes(AValeur1, AValeur2, false), AMode);
}

// --- parameters ---------------------------------------------------------------------

void TCustomParametre::Assign(ICustomParametre* ASource) {
  // Typed classes have already rejected nil through Transtyper before calling this; the test
  // protects a direct call, and comes before any field changes.
  if (!ASource) throw EIntfCastError();
  FNom = ASource->GetNom();
  // The typed Assign calls SetValeur after this, so the old value is reset with the flag just
  // copied from the source, not with the previous one.
  FLiberer = ASource->GetLiberer();
}

// The order is base fields, name, flag, value. Deserialiser reads in exactly this order, so a
// change to one needs the same change to the other.
void TCustomParametre::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireString(FNom);
  AFormateur->EcrireBoolean(FLiberer);
  SerialiserValeur(AFormateur, AFormat);
}

void TCustomParametre::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  // Without exceptions, a failed read stops here: what follows would be misread.
  if (AFormateur->LireString(FNom) < 0) return;
  // A failure here leaves the new name in place while the value keeps its previous content, so a
  // parameter can end up partly read.
  if (AFormateur->LireBoolean(FLiberer) < 0) return;
  DeserialiserValeur(AFormateur, AFormat);
}

void TCustomParametre::SerialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialiserValeur(AFormateur, AFormat);
}

// Only the value is replaced; the name and the liberation flag keep whatever the caller set
// before.
void TCustomParametre::DeserialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserValeur(AFormateur, AFormat);
}

void TCustomParametre::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // Each section is closed before the next one opens, so the three are siblings. The base class's
  // fields are not written in this form.
  AFormateur->DebutSectionEcriture(QStringLiteral("Nom"));
  AFormateur->EcrireString(FNom);
  AFormateur->FinSectionEcriture();
  AFormateur->DebutSectionEcriture(QStringLiteral("LibererValeur"));
  AFormateur->EcrireBoolean(FLiberer);
  AFormateur->FinSectionEcriture();
  AFormateur->DebutSectionEcriture(QStringLiteral("Valeur"));
  SerialiserValeur(AFormateur, AFormat);
  AFormateur->FinSectionEcriture();
}

Ptr<IMetaInfoClasse> TCustomParametre::DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self) {
  // Held from the test for an existing link to the last extension, so two threads cannot both find
  // the class unlinked and link it twice.
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfoClasse> meta = TObjetSerialisable::DeclarerMetaInfoClasse(Self);
  // The extension doubles as the mark that linking was done, which makes repeated declarations of
  // a class return early.
  if (Supports<IAvecMetaInfoTypeDonnee>(meta)) return meta;
  // The class reference selects the function for the actual parameter class. For TParametreInteger
  // it goes through TMethodesInteger and returns the INTEGER meta-information.
  Ptr<IMetaInfo> metaValeur = static_cast<const TCustomParametreClass&>(Self).DeclarerMetaInfoValeur();
  // The abstract base has no value type, so its meta-information is returned without any link.
  if (!metaValeur) return meta;
  Ptr<IAvecConteneur> versValeur = Nouveau<TAvecMetaInfoTypeDonnee>(metaValeur.get());
  meta->DeclarerExtension(IAvecMetaInfoTypeDonnee::IID, versValeur.get());
  if (Ptr<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(metaValeur)) {
    // The value type already has a linked class. TAvecClasseParametre ignores the addition, so the
    // first class declared keeps the link.
    lien->AjouterClasseParametre(meta.get());
  } else {
    // This direction holds a plain pointer, whereas the class's extension counts its reference to
    // the value type. Counting both ways would form a cycle that keeps both alive; the price is
    // that Destroy above must clear the pointer.
    Ptr<IAvecConteneur> versClasse = Nouveau<TAvecClasseParametre>(meta.get());
    metaValeur->DeclarerExtension(IAvecClasseParametre::IID, versClasse.get());
  }
  return meta;
}

// --- declarations ---------------------------------------------------------------------

void DeclarerMetaInfoParametres() {
  DeclarerMetaInfoInterface<IAvecMetaInfoTypeDonnee>();
  DeclarerMetaInfoInterface<IAvecClasseParametre>();
  DeclarerMetaInfoInterface<ICustomParametre>();
  // Declaring the parameter class also declares its value type, through the linking above, so the
  // value types need no lines of their own here.
  TParametreBooleen::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreBooleen>();
  TParametreByteArray::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreByteArray>();
  // This one call makes CARDINAL known together with LONGWORD, LONGCARD and UINT32.
  TParametreCardinal::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreCardinal>();
  TParametreDateTime::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreDateTime>();
  TParametreInt64::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreInt64>();
  TParametreInteger::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreInteger>();
  TParametreIntegerArray::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreIntegerArray>();
  TParametreReal::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreReal>();
  TParametreString::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreString>();
}

// Each class marked KS_CLASSE_DECLAREE in the header has its matching line here. A new value type
// needs a GUID, a methods class and a parameter class, a line here for each of the two classes,
// and its pair of calls in DeclarerMetaInfoParametres.
KS_CLASSE_DEFINIE(TAvecMetaInfoTypeDonnee)
KS_CLASSE_DEFINIE(TAvecClasseParametre)
KS_CLASSE_DEFINIE(TMethodesBooleen)
KS_CLASSE_DEFINIE(TMethodesByteArray)
KS_CLASSE_DEFINIE(TMethodesCardinal)
KS_CLASSE_DEFINIE(TMethodesDateTime)
KS_CLASSE_DEFINIE(TMethodesInt64)
KS_CLASSE_DEFINIE(TMethodesInteger)
KS_CLASSE_DEFINIE(TMethodesIntegerArray)
KS_CLASSE_DEFINIE(TMethodesReal)
KS_CLASSE_DEFINIE(TMethodesString)
KS_CLASSE_DEFINIE(TParametreBooleen)
KS_CLASSE_DEFINIE(TParametreByteArray)
KS_CLASSE_DEFINIE(TParametreCardinal)
KS_CLASSE_DEFINIE(TParametreDateTime)
KS_CLASSE_DEFINIE(TParametreInt64)
KS_CLASSE_DEFINIE(TParametreInteger)
KS_CLASSE_DEFINIE(TParametreIntegerArray)
KS_CLASSE_DEFINIE(TParametreReal)
KS_CLASSE_DEFINIE(TParametreString)

}  // namespace ks
