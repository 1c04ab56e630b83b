/*
 * Implements what the arrays share whatever their element type: settings, sorting, the search for
 * duplicates, the stored and trace forms, and the links between meta-information. Elements are
 * reached only through virtual operations such as ComparerElements, Echanger and ViderElement,
 * which the member class provides over its own storage. FTrie, FModeComparaison and
 * FParamComparaison together describe the known order: Trier sets them, and ContientDoublons
 * relies on them to compare neighbours only. Serialiser and Deserialiser must handle the same
 * fields in the same order.
 */
#include "core/serialisation/TableauxSerialisables.h"

#include <algorithm>
#include <utility>

#include "core/serialisation/Formatter.h"
#include "core/serialisation/Parametres.h"

namespace ks {

namespace {

// Opens the section ANom, writes through AEcrire, closes it.
template <class F>
void Section(IFormatter* AFormateur, const QString& ANom, F AEcrire) {
  AFormateur->DebutSectionEcriture(ANom);
  AEcrire();
  AFormateur->FinSectionEcriture();
}

}  // namespace

// --- class reference and instantiators -----------------------------------------------

TCustomArray* TCustomArrayClass::Create(int32_t ATaille, int32_t AIncrementTaille, bool AutoLiberation) const {
  auto* tableau = static_cast<TCustomArray*>(Create(AutoLiberation));
  if (!tableau) return nullptr;
  // SetTaille takes only a capacity above the count, so an ATaille of 0 or less leaves a new,
  // empty array as it is.
  tableau->SetTaille(ATaille);
  tableau->FIncrementTaille = AIncrementTaille;
  tableau->FTrie = true;
  tableau->FDoublonsAutorises = true;
  return tableau;
}

TObject* TInstanciateurArray::Instancier() { return FClasseArray->Create(0, 100); }

TCustomArray* TInstanciateurArray::InstancierArray(int32_t ATaille, int32_t AIncrementTaille) {
  return FClasseArray->Create(ATaille, AIncrementTaille);
}

// Several array classes may share one element type, whose back link names just one of them. The
// link is therefore cleared only if it names this extension's own container; otherwise it belongs
// to another class and stays. This must happen before FMetaInfo is released, as the link is
// reached through it.
void TAvecMetaInfoTypeElements::Destroy() {
  if (FMetaInfo) {
    const Ptr<IInterface> conteneur = GetConteneur();
    Ptr<IAvecClasseArray> lien = Supports<IAvecClasseArray>(FMetaInfo);
    if (conteneur && lien) {
      Ptr<IMetaInfoClasse> lie = lien->GetClasseArray();
      // The element type keeps no pointer to the meta-information that goes now.
      if (lie && static_cast<IInterface*>(lie.get()) == conteneur.get()) lien->SetClasseArray(nullptr);
    }
  }
  FMetaInfo = nullptr;
  TObjetInterfacable::Destroy();
}

// --- the base ------------------------------------------------------------------------

void TCustomArray::Assign(TCustomArray* ASource) {
  if (ASource == this) return;
  // Emptied before the settings change, so that this array's elements are freed or kept under its
  // own FLibererElements, not the source's.
  Vider();
  FIncrementTaille = ASource->FIncrementTaille;
  FLibererElements = ASource->FLibererElements;
  FTrie = ASource->FTrie;
  FModeComparaison = ASource->FModeComparaison;
  FParamComparaison = ASource->FParamComparaison;
  FToujoursTrie = ASource->FToujoursTrie;
  FDoublonsAutorises = ASource->FDoublonsAutorises;
}

Ptr<TCustomArray> TCustomArray::CreerCopie() {
  // The Ptr holds the copy before Assign runs, so an exception there releases it. Assign is
  // virtual and replaces the initial step: a TArrayOfString of 3 elements and step 10 gives a copy
  // of capacity 3 and step 10.
  Ptr<TCustomArray> copie(static_cast<const TCustomArrayClass&>(ClassType()).Create(0, 100));
  copie->Assign(this);
  return copie;
}

// Trier returns at once when the order is already known, so switching on costs a sort only after a
// change that cleared FTrie.
void TCustomArray::SetToujoursTrie(bool AToujoursTrie) {
  if (AToujoursTrie == FToujoursTrie) return;
  if (AToujoursTrie)
    Trier(FModeComparaison, FParamComparaison.get());
  else
    FDoublonsAutorises = true;
  FToujoursTrie = AToujoursTrie;
}

void TCustomArray::SetDoublonsAutorises(bool ADoublonsAutorises) {
  if (ADoublonsAutorises == FDoublonsAutorises) return;
  if (ADoublonsAutorises) {
    FDoublonsAutorises = true;
    return;
  }
  SetToujoursTrie(true);
  // FDoublonsAutorises is still true here, which makes ContientDoublons really compare the
  // elements instead of answering from the flag. With 2, 5, 5 duplicates stay allowed; with 2, 5,
  // 7 they become refused. The array stays sorted in both cases.
  FDoublonsAutorises = ContientDoublons(FModeComparaison, FParamComparaison.get());
}

void TCustomArray::Trier(int32_t AMode, IInterface* AParam) {
  // The parameter is compared by address: another object with the same content leads to a new
  // sort.
  if (TrieSelon(AMode, AParam)) return;
  // Set before sorting, because TriRapide reads the order from these fields and not from
  // arguments.
  FModeComparaison = AMode;
  FParamComparaison = AParam;
  TriRapide(0, GetNombreElements() - 1);
  FTrie = true;
}

void TCustomArray::TriRapide(int32_t APremier, int32_t ADernier) {
  // The larger part is sorted by this loop, the smaller one by recursion, so
  // the depth stays logarithmic; the parts are disjoint, so the result is the
  // one of sorting the left part first.
  while (APremier < ADernier) {
    // The middle element becomes the pivot and waits at APremier; the sum is made in 64 bits so
    // that it cannot overflow. For 4, 1, 3, 2, 5 the pivot is 3: the exchange gives 3, 1, 4, 2, 5,
    // the loop below 3, 1, 2, 4, 5, and the last exchange 2, 1, 3, 4, 5, with 3 in its final
    // place.
    Echanger(APremier, int32_t((int64_t(APremier) + ADernier) / 2));
    int32_t limite = APremier;
    // At each turn, places APremier + 1 to limite hold the elements that go before the pivot, and
    // places limite + 1 to i - 1 the others.
    for (int32_t i = APremier + 1; i <= ADernier; ++i) {
      switch (ComparerElements(i, APremier, FModeComparaison, FParamComparaison.get())) {
        case -1:
          ++limite;
          Echanger(i, limite);
          break;
        case 0:
          // Keeps the flag true to the content, so that ContientDoublons does not later answer
          // false without looking.
          FDoublonsAutorises = true;
          break;
        case 1:
          break;
        default:
          return;  // a failed comparison ends this range as it stands
      }
    }
    Echanger(APremier, limite);
    if (limite - APremier < ADernier - limite) {
      TriRapide(APremier, limite - 1);
      APremier = limite + 1;
    } else {
      TriRapide(limite + 1, ADernier);
      ADernier = limite - 1;
    }
  }
}

bool TCustomArray::ContientDoublons(int32_t AMode, IInterface* AParam) {
  const int32_t nombre = GetNombreElements();
  if (nombre < 2) return false;
  const bool trie = TrieSelon(AMode, AParam);
  if (trie && !FDoublonsAutorises) return false;
  for (int32_t i = 0; i < nombre - 1; ++i) {
    // In a sorted array equal elements are neighbours, so one comparison per place is enough;
    // otherwise each pair is tried. Four distinct elements take 3 comparisons when sorted and 6
    // when not.
    const int32_t fin = trie ? i + 1 : nombre - 1;
    for (int32_t j = i + 1; j <= fin; ++j)
      if (ComparerElements(i, j, AMode, AParam) == 0) return true;
  }
  return false;
}

void TCustomArray::Vider() {
  // Each element is cleared before the count drops, since shrinking the storage does not by itself
  // free owned objects.
  for (int32_t i = 0, nombre = GetNombreElements(); i < nombre; ++i) ViderElement(i);
  SetNombreElements(0);
}

void TCustomArray::Destroy() {
  // Runs while the member class's storage and virtual operations still exist, as Vider needs both.
  Vider();
  FParamComparaison = nullptr;
  TObjetSerialisable::Destroy();
}

void TCustomArray::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireLongInt(GetTaille());
  AFormateur->EcrireLongInt(FIncrementTaille);
  AFormateur->EcrireBoolean(FLibererElements);
  AFormateur->EcrireBoolean(FTrie);
  AFormateur->EcrireLongInt(FModeComparaison);
  AFormateur->EcrireObjet(FParamComparaison.get(), AFormat);
  AFormateur->EcrireBoolean(FToujoursTrie);
  AFormateur->EcrireBoolean(FDoublonsAutorises);
  const int32_t nombre = GetNombreElements();
  AFormateur->EcrireLongInt(nombre);
  for (int32_t i = 0; i < nombre; ++i) SerialiserElement(i, AFormateur, AFormat);
}

void TCustomArray::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // Comes before any read, because FLibererElements, which decides whether the present elements
  // are freed, is about to be replaced.
  Vider();
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  // Without exceptions, a failed read stops here: what follows would be misread.
  int32_t taille = 0;
  if (AFormateur->LireLongInt(taille) < 0) return;
  SetTaille(taille);
  if (AFormateur->LireLongInt(FIncrementTaille) < 0) return;
  if (AFormateur->LireBoolean(FLibererElements) < 0) return;
  if (AFormateur->LireBoolean(FTrie) < 0) return;
  if (AFormateur->LireLongInt(FModeComparaison) < 0) return;
  FParamComparaison = AFormateur->LireObjet(AFormat);
  if (AFormateur->LireBoolean(FToujoursTrie) < 0) return;
  if (AFormateur->LireBoolean(FDoublonsAutorises) < 0) return;
  int32_t nombre = 0;
  if (AFormateur->LireLongInt(nombre) < 0) return;
  // Every element takes at least one byte: a negative count, or one larger
  // than what remains, comes from a forged or truncated stream.
  if (!AFormateur->VerifierReste(nombre)) return;
  // The places must exist before the loop, as DeserialiserElement reads nothing for a position
  // outside the count. They start as null values, so Vider can also clear an array read halfway.
  SetNombreElements(nombre);
  // Elements are kept only when all of them were read.
  try {
    for (int32_t i = 0; i < nombre; ++i) {
      if (DeserialiserElement(i, AFormateur, AFormat) < 0) {
        Vider();
        return;
      }
    }
  } catch (...) {
    Vider();
    throw;
  }
}

void TCustomArray::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // Section calls each lambda before returning, so capturing by reference is enough.
  Section(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(ClassName()); });
  Section(AFormateur, QStringLiteral("NombreElements"), [&] { AFormateur->EcrireLongInt(GetNombreElements()); });
  Section(AFormateur, QStringLiteral("Taille"), [&] { AFormateur->EcrireLongInt(GetTaille()); });
  Section(AFormateur, QStringLiteral("IncrementTaille"), [&] { AFormateur->EcrireLongInt(FIncrementTaille); });
  Section(AFormateur, QStringLiteral("LibererElements"), [&] { AFormateur->EcrireBoolean(FLibererElements); });
  Section(AFormateur, QStringLiteral("Trie"), [&] { AFormateur->EcrireBoolean(FTrie); });
  Section(AFormateur, QStringLiteral("ModeComparaison"), [&] { AFormateur->EcrireLongInt(FModeComparaison); });
  Section(AFormateur, QStringLiteral("ToujoursTrie"), [&] { AFormateur->EcrireBoolean(FToujoursTrie); });
  Section(AFormateur, QStringLiteral("DoublonsAutorises"), [&] { AFormateur->EcrireBoolean(FDoublonsAutorises); });
  Section(AFormateur, QStringLiteral("ParamComparaison"),
          [&] { AFormateur->EcrireObjet(FParamComparaison.get(), AFormat); });
  Section(AFormateur, QStringLiteral("Elements"), [&] {
    for (int32_t i = 0, nombre = GetNombreElements(); i < nombre; ++i)
      Section(AFormateur, QStringLiteral("Element %1").arg(i), [&] { SerialiserElement(i, AFormateur, AFormat); });
  });
}

void TCustomArray::DeclarerInstanciateurs(const TObjetSerialisableClass& Self, IMetaInfoClasse* MetaInfo) {
  // The instantiators keep this bare pointer, so the class reference must outlive them.
  const auto* classe = static_cast<const TCustomArrayClass*>(&Self);
  Ptr<IAvecConteneur> pourInstancier = Nouveau<TInstanciateurArray>(classe);
  MetaInfo->DeclarerExtension(IInstanciateur::IID, pourInstancier.get());
  Ptr<IAvecConteneur> pourTableau = Nouveau<TInstanciateurArray>(classe);
  MetaInfo->DeclarerExtension(IInstanciateurArray::IID, pourTableau.get());
}

Ptr<IMetaInfoClasse> TCustomArray::DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self) {
  // Held from the check to the links, so that two threads cannot both find the class unlinked and
  // extend it twice.
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfoClasse> meta = TObjetSerialisable::DeclarerMetaInfoClasse(Self);
  // A class already linked to its element type is returned unchanged, which makes repeated
  // declarations harmless.
  if (Supports<IAvecMetaInfoTypeElements>(meta)) return meta;
  Ptr<IMetaInfo> metaElement = static_cast<const TCustomArrayClass&>(Self).DeclarerMetaInfoElement();
  if (!metaElement) return meta;
  Ptr<IAvecConteneur> versElement = Nouveau<TAvecMetaInfoTypeElements>(metaElement.get());
  meta->DeclarerExtension(IAvecMetaInfoTypeElements::IID, versElement.get());
  if (!Supports<IAvecClasseArray>(metaElement)) {
    // This link back is not counted: the class's meta-information already holds the element
    // type's, and counting both ways would keep the two alive for good.
    Ptr<IAvecConteneur> versClasse = Nouveau<TAvecClasseArray>(meta.get());
    metaElement->DeclarerExtension(IAvecClasseArray::IID, versClasse.get());
  }
  return meta;
}

// --- declarations ----------------------------------------------------------------------

void DeclarerMetaInfoTableaux() {
  DeclarerMetaInfoInterface<IInstanciateurArray>();
  DeclarerMetaInfoInterface<IAvecMetaInfoTypeElements>();
  DeclarerMetaInfoInterface<IAvecClasseArray>();
  TArrayOfString::Class().DeclarerMetaInfoClasse();
  // Comes before TArrayOfNumero, which shares its element operations: if neither was declared
  // earlier, the element type's link names TArrayOfCardinal.
  TArrayOfCardinal::Class().DeclarerMetaInfoClasse();
  TArrayOfNumero::Class().DeclarerMetaInfoClasse();
}

TCardinalDynArray TArrayOfCardinal::VersTableau() {
  TCardinalDynArray elements(static_cast<std::size_t>(GetNombreElements()));
  for (std::size_t i = 0; i < elements.size(); ++i) elements[i] = GetElement(int32_t(i));
  return elements;
}

KS_CLASSE_DEFINIE(TInstanciateurArray)
KS_CLASSE_DEFINIE(TAvecMetaInfoTypeElements)
KS_CLASSE_DEFINIE(TAvecClasseArray)
KS_CLASSE_DEFINIE(TArrayOfString)
KS_CLASSE_DEFINIE(TArrayOfCardinal)
KS_CLASSE_DEFINIE(TArrayOfNumero)

}  // namespace ks
