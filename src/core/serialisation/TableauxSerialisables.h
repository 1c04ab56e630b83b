// Serialisable arrays: ordered, growable sequences of values of one element
// type that travel through any formatter as one object.
//
// TCustomArray is the base of every typed array. It holds the settings shared
// by all element types: the growth step of the storage, whether elements are
// freed when cleared, the order the elements are known to be in (Trie, under
// ModeComparaison and ParamComparaison), whether the array stays sorted
// (ToujoursTrie: additions go to their sorted place, positional writes are
// refused) and whether equal elements may coexist (DoublonsAutorises). A
// member class (TArrayOfString here, TArrayOfObject in the model) adds the
// storage and the element operations, the same for every element type:
// TArrayOfValeurs<value, methods, parameter> gives them once.
//
// Contract:
//  - A position out of range is never an error: reads answer the null value
//    of the type, writes, moves and deletions do nothing, EstNul answers true.
//  - Searches and sorts are this unit's own (a linear search, a bisection that
//    answers insertion places, a one-sided quick sort with the middle element
//    as pivot); equal elements stay on the pivot's right, and meeting one
//    while sorting allows duplicates again. Callers rely on those places.
//  - Comparisons of strings follow the user's collation, case ignored; mode 1
//    is descending, every other mode ascending.
//  - The capacity is a figure the array keeps and writes; memory is taken as
//    elements arrive, so a capacity read from a stream allocates nothing.
//
// Stored form (all fields; TBinaryFormatter gives the bytes):
//   capacity (LongInt) · IncrementTaille (LongInt) · LibererElements (Boolean)
//   · Trie (Boolean) · ModeComparaison (LongInt) · ParamComparaison (object,
//   "NIL" when none) · ToujoursTrie (Boolean) · DoublonsAutorises (Boolean)
//   · count (LongInt) · the elements (a string as the formatter's string).
// Reading restores every flag as stored, without sorting again. The trace
// form writes the sections "Classe", "NombreElements", "Taille",
// "IncrementTaille", "LibererElements", "Trie", "ModeComparaison",
// "ToujoursTrie", "DoublonsAutorises", "ParamComparaison", then "Elements"
// with one section "Element <position>" per element.
//
// Meta-information: declaring an array class links it with its element
// type's meta-information both ways (IAvecMetaInfoTypeElements on the class,
// IAvecClasseArray, not counted, on the type, kept by the first array class
// declared for the type and cleared when that class's meta-information goes).
// Its instantiators make arrays of capacity 0 and growth step 100, or of a
// given capacity and step (IInstanciateurArray).
//
// Ownership and threads: arrays are counted objects; those made by the
// virtual constructor and the instantiators are self-freeing. An array
// belongs to one thread. The declarations take the meta-information lock.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/Parametres.h"

namespace ks {

class TCustomArray;
class TArrayOfString;

// --- meta-information companions -----------------------------------------------

struct IInstanciateurArray : virtual IInterface {
  KS_INTERFACE(IInstanciateurArray, "{F49B8FC9-61D8-455A-A810-3DEDDD854D62}")
  // A new self-freeing array of ATaille places growing by AIncrementTaille.
  virtual TCustomArray* InstancierArray(int32_t ATaille, int32_t AIncrementTaille) = 0;

 protected:
  ~IInstanciateurArray() = default;
};

struct IAvecMetaInfoTypeElements : virtual IInterface {
  KS_INTERFACE(IAvecMetaInfoTypeElements, "{FFBE61CA-CE69-4840-BE72-D8593621DEDF}")
  // The meta-information of the element type of the array class.
  virtual Ptr<IMetaInfo> GetMetaInfoTypeElements() = 0;
  virtual void SetMetaInfoTypeElements(IMetaInfo* AMetaInfo) = 0;

 protected:
  ~IAvecMetaInfoTypeElements() = default;
};

struct IAvecClasseArray : virtual IInterface {
  KS_INTERFACE(IAvecClasseArray, "{F1AB03F3-38AD-4AF8-B911-416172FA2F25}")
  // The meta-information of the array class linked to the element type; nil once cleared.
  virtual Ptr<IMetaInfoClasse> GetClasseArray() = 0;
  // Links AMetaInfoClasse (not counted); nil clears the link.
  virtual void SetClasseArray(IMetaInfoClasse* AMetaInfoClasse) = 0;
  // Another array class declared for the type: ignored, the first keeps the link.
  virtual void AjouterClasseArray(IMetaInfoClasse* AMetaInfoClasse) = 0;

 protected:
  ~IAvecClasseArray() = default;
};

// Class reference of the array classes: the virtual constructor with a
// capacity and the element type's meta-information.
class TCustomArrayClass : public TObjetSerialisableClass {
 public:
  using TObjetSerialisableClass::TObjetSerialisableClass;
  using TObjetSerialisableClass::Create;

  // A new array of the class (self-freeing unless told otherwise), of ATaille
  // places growing by AIncrementTaille, sorted and allowing duplicates;
  // nullptr for an abstract class.
  TCustomArray* Create(int32_t ATaille, int32_t AIncrementTaille, bool AutoLiberation = true) const;
  // The element type's meta-information; nil for the abstract base.
  Ptr<IMetaInfo> DeclarerMetaInfoElement() const { return FDeclarerMetaInfoElement(*this); }

  template <class T>
  static void Lier(TCustomArrayClass& m) {
    TObjetSerialisableClass::Lier<T>(m);
    m.FDeclarerMetaInfoElement = &T::DeclarerMetaInfoElement;
  }

 private:
  Ptr<IMetaInfo> (*FDeclarerMetaInfoElement)(const TCustomArrayClass&) = nullptr;
};

// Instantiator of one array class, under IInstanciateur (capacity 0, growth
// step 100) and IInstanciateurArray.
class TInstanciateurArray : public TCustomInstanciateur, public virtual IInstanciateurArray {
  KS_CLASSE_DECLAREE(TInstanciateurArray, TCustomInstanciateur)
  KS_INTERFACES(IInstanciateurArray)
 public:
  explicit TInstanciateurArray(const TCustomArrayClass* Classe) : TCustomInstanciateur(Classe), FClasseArray(Classe) {}

  // A new self-freeing array of capacity 0 growing by 100.
  TObject* Instancier() override;
  TCustomArray* InstancierArray(int32_t ATaille, int32_t AIncrementTaille) override;

 private:
  const TCustomArrayClass* FClasseArray;
};

// Extension of an array class's meta-information: holds the element type's (counted).
class TAvecMetaInfoTypeElements : public TObjetInterfacable, public virtual IAvecMetaInfoTypeElements {
  KS_CLASSE_DECLAREE(TAvecMetaInfoTypeElements, TObjetInterfacable)
  KS_INTERFACES(IAvecMetaInfoTypeElements)
 public:
  explicit TAvecMetaInfoTypeElements(IMetaInfo* AMetaInfo) : TObjetInterfacable(true), FMetaInfo(AMetaInfo) {}

  Ptr<IMetaInfo> GetMetaInfoTypeElements() override { return FMetaInfo; }
  void SetMetaInfoTypeElements(IMetaInfo* AMetaInfo) override { FMetaInfo = AMetaInfo; }

 protected:
  // Clears the element type's back link when it names the meta-information containing this extension.
  void Destroy() override;

 private:
  Ptr<IMetaInfo> FMetaInfo;
};

// Extension of an element type's meta-information: the array class linked to it (not counted).
class TAvecClasseArray : public TObjetInterfacable, public virtual IAvecClasseArray {
  KS_CLASSE_DECLAREE(TAvecClasseArray, TObjetInterfacable)
  KS_INTERFACES(IAvecClasseArray)
 public:
  explicit TAvecClasseArray(IMetaInfoClasse* AMetaInfoClasse) : TObjetInterfacable(true), FMetaInfoClasse(AMetaInfoClasse) {}

  Ptr<IMetaInfoClasse> GetClasseArray() override { return Ptr<IMetaInfoClasse>(FMetaInfoClasse); }
  void SetClasseArray(IMetaInfoClasse* AMetaInfoClasse) override { FMetaInfoClasse = AMetaInfoClasse; }
  void AjouterClasseArray(IMetaInfoClasse* AMetaInfoClasse) override {}

 private:
  IMetaInfoClasse* FMetaInfoClasse;  // not counted
};

// --- the base ------------------------------------------------------------------

class TCustomArray : public TObjetSerialisable, public virtual IFSPourTrace {
  KS_CLASSE_META(TCustomArray, TObjetSerialisable, TCustomArrayClass)
  KS_INTERFACES(IFSPourTrace)
 public:
  // Empty, sorted, duplicates allowed, growing by 100.
  explicit TCustomArray(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}

  // The settings.
  int32_t IncrementTaille() const { return FIncrementTaille; }
  void SetIncrementTaille(int32_t AIncrementTaille) { FIncrementTaille = AIncrementTaille; }
  bool LibererElements() const { return FLibererElements; }
  void SetLibererElements(bool ALibererElements) { FLibererElements = ALibererElements; }
  bool Trie() const { return FTrie; }
  int32_t ModeComparaison() const { return FModeComparaison; }
  const Ptr<IInterface>& ParamComparaison() const { return FParamComparaison; }
  bool ToujoursTrie() const { return FToujoursTrie; }
  bool DoublonsAutorises() const { return FDoublonsAutorises; }

  // Number of elements.
  virtual int32_t GetNombreElements() = 0;
  // Sets the count only (new places empty); the reader calls it after sizing the storage.
  virtual void SetNombreElements(int32_t ANombre) = 0;
  // Capacity.
  virtual int32_t GetTaille() = 0;
  // Sizes the storage to ATaille places when that is above the count; nothing otherwise.
  virtual void SetTaille(int32_t ATaille) = 0;
  // Clears one element (freed first when LibererElements).
  virtual void ViderElement(int32_t APosition) = 0;
  // Element I against element J under AMode and AParam: -1, 0 or 1 (anything else is a failure).
  virtual int32_t ComparerElements(int32_t I, int32_t J, int32_t AMode, IInterface* AParam) = 0;
  // Writes one element.
  virtual void SerialiserElement(int32_t APosition, IFormatter* AFormateur,
                                 const TCustomFormatSerialisationClass& AFormat) = 0;
  // Reads one element into its place; the formatter's answer.
  virtual int32_t DeserialiserElement(int32_t APosition, IFormatter* AFormateur,
                                      const TCustomFormatSerialisationClass& AFormat) = 0;
  // Deletes one element; nothing outside 0..count-1.
  virtual void Supprimer(int32_t APosition) = 0;
  // True outside 0..count-1, else whether the element is its type's null value.
  virtual bool EstNul(int32_t APosition) = 0;
  // Nothing for the array itself; else Vider, then copies the settings (the
  // member class then copies count and elements).
  virtual void Assign(TCustomArray* ASource);
  // A new self-freeing array of the same class, of capacity 0 and growth step 100, assigned from this one.
  Ptr<TCustomArray> CreerCopie();
  // Adds each element of ASource (an array of the same class, else EInvalidCast), in position order.
  virtual void AjouterTout(TCustomArray* ASource) = 0;
  // Removes from this array every occurrence of each element of ASource (same class, else EInvalidCast).
  virtual void SupprimerTout(TCustomArray* ASource) = 0;
  // Exchanges two elements; nothing when I = J or either is out of range.
  virtual void Echanger(int32_t I, int32_t J) = 0;
  // Moves an element from ADe to AVers; nothing when they are equal, out of range, or the array stays sorted.
  virtual void Deplacer(int32_t ADe, int32_t AVers) = 0;
  // Puts the element into AParametre, a typed parameter of the element type (else EIntfCastError).
  virtual void GetElementParametre(int32_t APosition, IInterface* AParametre) = 0;
  // SetElement with the value of AParametre.
  virtual void SetElementParametre(int32_t APosition, IInterface* AParametre) = 0;
  // Inserer with the value of AParametre.
  virtual void InsererParametre(IInterface* AParametre, int32_t APosition) = 0;
  // Ajouter with the value of AParametre; the position.
  virtual int32_t AjouterParametre(IInterface* AParametre) = 0;
  // SupprimerValeur with the value of AParametre; the number removed.
  virtual int32_t SupprimerParametre(IInterface* AParametre, int32_t ANombre) = 0;
  // Chercher with the value of AParametre.
  virtual bool ChercherParametre(IInterface* AParametre, int32_t AMode, bool AEnAvant, int32_t ADebut,
                                 int32_t& APosition, IInterface* AParam) = 0;

  // Stays sorted (sorting now under the array's order) or stops doing so (duplicates allowed again).
  void SetToujoursTrie(bool AToujoursTrie);
  // Allows duplicates; refusing them makes the array stay sorted, and is
  // kept only when the array holds none.
  void SetDoublonsAutorises(bool ADoublonsAutorises);
  // Sorts under AMode and AParam, unless already sorted by exactly them.
  void Trier(int32_t AMode, IInterface* AParam);
  // Sorts the places APremier..ADernier under the array's order.
  void TriRapide(int32_t APremier, int32_t ADernier);
  // Whether two elements are equal under AMode and AParam.
  bool ContientDoublons(int32_t AMode, IInterface* AParam);
  // Clears every element; the count becomes 0, the capacity stays.
  void Vider();
  // The elements are no longer known to be sorted.
  void InvaliderTri() { FTrie = false; }

  // All fields: the settings, the count, the elements.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // IFSPourTrace: the named sections of the trace.
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // Class methods.
  static Ptr<IMetaInfo> DeclarerMetaInfoElement(const TCustomArrayClass& Self) { return {}; }
  // Two TInstanciateurArray of Self, under IInstanciateur and IInstanciateurArray.
  static void DeclarerInstanciateurs(const TObjetSerialisableClass& Self, IMetaInfoClasse* MetaInfo);
  // The class's meta-information with its instantiators, linked with its element type's the first time.
  static Ptr<IMetaInfoClasse> DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self);

 protected:
  // Whether the array is known sorted by exactly AMode and AParam.
  bool TrieSelon(int32_t AMode, IInterface* AParam) const {
    return FTrie && AMode == FModeComparaison && AParam == FParamComparaison.get();
  }
  // The search of the member classes over ANombre elements, AComparer(i)
  // comparing the value sought with element i: a bisection when the array
  // is sorted by exactly AMode and AParam, else a linear search from ADebut
  // (the contract of TArrayOfString::Chercher).
  template <class Comparer>
  bool ChercherPlace(int32_t ANombre, int32_t AMode, IInterface* AParam, bool AEnAvant, int32_t ADebut,
                     int32_t& APosition, Comparer&& AComparer) const;
  // Runs Vider before the inherited destruction.
  void Destroy() override;

 private:
  friend class TCustomArrayClass;

  int32_t FIncrementTaille = 100;
  bool FLibererElements = false;
  bool FTrie = true;
  int32_t FModeComparaison = 0;
  Ptr<IInterface> FParamComparaison;
  bool FToujoursTrie = false;
  bool FDoublonsAutorises = true;
};

template <class Comparer>
bool TCustomArray::ChercherPlace(int32_t ANombre, int32_t AMode, IInterface* AParam, bool AEnAvant, int32_t ADebut,
                                 int32_t& APosition, Comparer&& AComparer) const {
  const int32_t nombre = ANombre;
  auto& comparer = AComparer;
  APosition = ADebut;
  if (ADebut < 0 || ADebut >= nombre) return false;
  if (!TrieSelon(AMode, AParam)) {
    // Linear search from ADebut.
    APosition = AEnAvant ? nombre : -1;
    const int32_t pas = AEnAvant ? 1 : -1;
    for (int32_t i = ADebut; i >= 0 && i < nombre; i += pas) {
      const int32_t c = comparer(i);
      if (c == 0) {
        APosition = i;
        return true;
      }
      if (c != -1 && c != 1) return false;
    }
    return false;
  }

  bool trouve = false;
  if (AEnAvant) {
    // Bisection over [ADebut, count): the first place not below the value.
    int32_t bas = ADebut - 1, haut = nombre;
    while (bas + 1 < haut) {
      const int32_t milieu = int32_t((int64_t(bas) + haut) / 2);
      const int32_t c = comparer(milieu);
      if (c == -1) {
        haut = milieu;
      } else if (c == 0) {
        haut = milieu;
        trouve = true;
      } else if (c == 1) {
        bas = milieu;
      } else {
        break;
      }
    }
    APosition = haut;
    return trouve;
  }
  // Bisection over [0, ADebut]: the last place not above the value.
  int32_t bas = -1, haut = ADebut + 1;
  while (bas + 1 < haut) {
    const int32_t milieu = int32_t((int64_t(bas) + haut) / 2);
    const int32_t c = comparer(milieu);
    if (c == -1) {
      haut = milieu;
    } else {
      if (c != 0 && c != 1) {
        APosition = bas;
        return false;
      }
      bas = milieu;
      if (c == 0) trouve = true;
    }
  }
  APosition = bas;
  return trouve;
}

// --- the member classes --------------------------------------------------------

// Walks an array of values: MoveNext, then Current.
template <class TArray>
class TIterateurArrayOfValeurs {
 public:
  explicit TIterateurArrayOfValeurs(TArray* ATableau) : FTableau(ATableau) {}

  // Goes to the next place; whether it holds an element.
  bool MoveNext() { return ++FIndiceCourant < FTableau->GetNombreElements(); }
  // The element at the current place.
  auto Current() const { return FTableau->GetElement(FIndiceCourant); }

 private:
  TArray* FTableau;  // not owned
  int32_t FIndiceCourant = -1;
};

// The storage and the element operations every member class shares: the
// elements are of type TValeur, their null value TValeur(); TMethodes gives
// their operations (Vider, Comparer, Serialiser, Deserialiser,
// EstValeurNulle, the element type's meta-information) and IParametre is the
// typed parameter that carries one (GetValeur, SetValeur). A member class
// derives from it and opens with KS_CLASSE(Class, TCustomArray): the
// template is not a class of its own in the class references.
template <class TValeur, class TMethodes, class IParametre>
class TArrayOfValeurs : public TCustomArray {
 public:
  using TCustomArray::TCustomArray;

  int32_t GetNombreElements() override { return int32_t(FElements.size()); }
  void SetNombreElements(int32_t ANombre) override {
    ANombre = std::max(ANombre, 0);
    FElements.resize(std::size_t(ANombre));
    // A count above the capacity (never written so) takes the capacity with it.
    FTaille = std::max(FTaille, ANombre);
  }
  int32_t GetTaille() override { return FTaille; }
  void SetTaille(int32_t ATaille) override {
    if (ATaille > GetNombreElements()) FTaille = ATaille;
  }
  // Cleared; an owned object is freed.
  void ViderElement(int32_t APosition) override {
    if (APosition >= 0 && APosition < GetNombreElements())
      TMethodes::Vider(FElements[std::size_t(APosition)], LibererElements());
  }
  int32_t ComparerElements(int32_t I, int32_t J, int32_t AMode, IInterface* AParam) override {
    return TMethodes::Comparer(GetElement(I), GetElement(J), AParam, AMode);
  }
  void SerialiserElement(int32_t APosition, IFormatter* AFormateur,
                         const TCustomFormatSerialisationClass& AFormat) override {
    TMethodes::Serialiser(GetElement(APosition), AFormateur, AFormat);
  }
  int32_t DeserialiserElement(int32_t APosition, IFormatter* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat) override {
    if (APosition < 0 || APosition >= GetNombreElements()) return 0;
    TValeur lu{};
    const int32_t resultat = TMethodes::Deserialiser(lu, AFormateur, AFormat);
    FElements[std::size_t(APosition)] = std::move(lu);
    return resultat;
  }
  // Deleted: an owned object is freed.
  void Supprimer(int32_t APosition) override {
    if (APosition < 0 || APosition >= GetNombreElements()) return;
    ViderElement(APosition);
    FElements.erase(FElements.begin() + APosition);
  }
  bool EstNul(int32_t APosition) override {
    if (APosition < 0 || APosition >= GetNombreElements()) return true;
    return TMethodes::EstValeurNulle(FElements[std::size_t(APosition)]);
  }
  // Also the count and each element (objects are shared, not copied); the
  // capacity becomes the source's count. A source of another class raises EInvalidCast.
  void Assign(TCustomArray* ASource) override {
    if (ASource == this) return;
    TArrayOfValeurs* source = MemeClasse(ASource);
    TCustomArray::Assign(ASource);
    FElements = source->FElements;
    FTaille = GetNombreElements();
  }
  void AjouterTout(TCustomArray* ASource) override {
    // A copy, so that an array can add its own elements.
    const std::vector<TValeur> valeurs = MemeClasse(ASource)->FElements;
    for (const TValeur& valeur : valeurs) Ajouter(valeur);
  }
  void SupprimerTout(TCustomArray* ASource) override {
    const std::vector<TValeur> valeurs = MemeClasse(ASource)->FElements;
    for (const TValeur& valeur : valeurs) SupprimerValeur(valeur, -1);
  }
  void Echanger(int32_t I, int32_t J) override {
    const int32_t nombre = GetNombreElements();
    if (I == J || I < 0 || J < 0 || I >= nombre || J >= nombre) return;
    std::swap(FElements[std::size_t(I)], FElements[std::size_t(J)]);
  }
  // Moved, never freed.
  void Deplacer(int32_t ADe, int32_t AVers) override {
    const int32_t nombre = GetNombreElements();
    // A move the insertion would refuse is not started: the element is never lost.
    if (ADe == AVers || ToujoursTrie() || ADe < 0 || ADe >= nombre || AVers < 0 || AVers >= nombre) return;
    TValeur valeur = std::move(FElements[std::size_t(ADe)]);
    FElements.erase(FElements.begin() + ADe);
    Inserer(valeur, AVers);
  }
  void GetElementParametre(int32_t APosition, IInterface* AParametre) override {
    Transtyper<IParametre>(AParametre)->SetValeur(GetElement(APosition));
  }
  void SetElementParametre(int32_t APosition, IInterface* AParametre) override {
    SetElement(APosition, ValeurDe(AParametre));
  }
  void InsererParametre(IInterface* AParametre, int32_t APosition) override {
    Inserer(ValeurDe(AParametre), APosition);
  }
  int32_t AjouterParametre(IInterface* AParametre) override { return Ajouter(ValeurDe(AParametre)); }
  int32_t SupprimerParametre(IInterface* AParametre, int32_t ANombre) override {
    return SupprimerValeur(ValeurDe(AParametre), ANombre);
  }
  bool ChercherParametre(IInterface* AParametre, int32_t AMode, bool AEnAvant, int32_t ADebut, int32_t& APosition,
                         IInterface* AParam) override {
    return Chercher(ValeurDe(AParametre), AMode, AEnAvant, ADebut, APosition, AParam);
  }

  // The element; the null value outside 0..count-1.
  TValeur GetElement(int32_t APosition) const {
    if (APosition < 0 || APosition >= int32_t(FElements.size())) return TValeur();
    return FElements[std::size_t(APosition)];
  }
  // Replaces the element; nothing when the array stays sorted or outside
  // 0..count-1. An owned object replaced is freed; the one held already stays.
  void SetElement(int32_t APosition, const TValeur& AValeur) {
    if (ToujoursTrie() || APosition < 0 || APosition >= GetNombreElements()) return;
    const TValeur nouvelle = AValeur;  // AValeur may be the element itself
    if (LibererElements() && !(FElements[std::size_t(APosition)] == nouvelle)) ViderElement(APosition);
    FElements[std::size_t(APosition)] = nouvelle;
    InvaliderTri();
  }
  // Inserts AValeur at APosition (count appends); nothing when the array stays sorted or outside 0..count.
  void Inserer(const TValeur& AValeur, int32_t APosition) {
    if (ToujoursTrie() || APosition < 0 || APosition > GetNombreElements()) return;
    InsererA(AValeur, APosition);
    InvaliderTri();
  }
  // Appends AValeur, or puts it in its sorted place when the array stays
  // sorted (a refused duplicate answers the existing element's position).
  int32_t Ajouter(const TValeur& AValeur) {
    if (!ToujoursTrie()) {
      const int32_t position = GetNombreElements();
      InsererA(AValeur, position);
      InvaliderTri();
      return position;
    }
    int32_t position = 0;
    const bool trouve = Chercher(AValeur, true, 0, position);
    if (!trouve || DoublonsAutorises()) InsererA(AValeur, position);
    return position;
  }
  // Deletes AValeur at most ANombre times (-1: every time); the number deleted.
  int32_t SupprimerValeur(const TValeur& AValeur, int32_t ANombre) {
    int32_t supprimes = 0;
    while (ANombre == -1 || supprimes < ANombre) {
      int32_t position = 0;
      if (!Chercher(AValeur, true, 0, position)) break;
      Supprimer(position);
      ++supprimes;
    }
    return supprimes;
  }
  // Deletes every AValeur; whether one was there.
  bool RetirerValeur(const TValeur& AValeur) { return SupprimerValeur(AValeur, -1) > 0; }
  // Searches AValeur from ADebut, forwards or backwards, under AMode and
  // AParam: a bisection when the array is sorted by exactly them, else a
  // linear search. APosition: the place found, else the insertion place
  // (bisection) or one past the end searched (linear).
  bool Chercher(const TValeur& AValeur, int32_t AMode, bool AEnAvant, int32_t ADebut, int32_t& APosition,
                IInterface* AParam) const {
    return ChercherPlace(int32_t(FElements.size()), AMode, AParam, AEnAvant, ADebut, APosition, [&](int32_t i) {
      return TMethodes::Comparer(AValeur, FElements[std::size_t(i)], AParam, AMode);
    });
  }
  // The same under the array's own order.
  bool Chercher(const TValeur& AValeur, bool AEnAvant, int32_t ADebut, int32_t& APosition) const {
    return Chercher(AValeur, ModeComparaison(), AEnAvant, ADebut, APosition, ParamComparaison().get());
  }
  // Walks the elements.
  TIterateurArrayOfValeurs<TArrayOfValeurs> GetEnumerator() { return TIterateurArrayOfValeurs<TArrayOfValeurs>(this); }

  // Class methods.
  // The element type's meta-information.
  static Ptr<IMetaInfo> DeclarerMetaInfoElement(const TCustomArrayClass& Self) {
    return TMethodes::Class().DeclarerMetaInfo();
  }

 private:
  // ASource as an array of these elements; EInvalidCast for any other class.
  static TArrayOfValeurs* MemeClasse(TCustomArray* ASource) {
    auto* source = dynamic_cast<TArrayOfValeurs*>(ASource);
    if (!source) throw EInvalidCast();
    return source;
  }
  // The value a typed parameter carries.
  static TValeur ValeurDe(IInterface* AParametre) { return Transtyper<IParametre>(AParametre)->GetValeur(); }
  // Inserts without the checks of Inserer (position already valid).
  void InsererA(const TValeur& AValeur, int32_t APosition) {
    const int32_t nombre = GetNombreElements();
    // A full storage grows by the step (by one place at least). The step may
    // come from a stream: the sum stops at the largest length instead of
    // overflowing.
    if (nombre >= FTaille)
      FTaille = int32_t(std::min<int64_t>(INT32_MAX, int64_t(nombre) + std::max(IncrementTaille(), 1)));
    FElements.insert(FElements.begin() + APosition, AValeur);
  }

  std::vector<TValeur> FElements;  // the count is its size; objects owned when LibererElements
  int32_t FTaille = 0;             // the capacity, never below the count
};

// --- strings -------------------------------------------------------------------

class TArrayOfString : public TArrayOfValeurs<QString, TMethodesString, IParametreString> {
  KS_CLASSE_DECLAREE(TArrayOfString, TCustomArray)
 public:
  using TArrayOfValeurs::TArrayOfValeurs;
};

using TIterateurArrayOfString = TIterateurArrayOfValeurs<TArrayOfValeurs<QString, TMethodesString, IParametreString>>;

// --- Cardinals -----------------------------------------------------------------

// Cardinals in unsigned order (mode 1 descending). Moving an element of an
// array kept sorted changes nothing: its place is its value's.
class TArrayOfCardinal : public TArrayOfValeurs<uint32_t, TMethodesCardinal, IParametreCardinal> {
  KS_CLASSE_DECLAREE(TArrayOfCardinal, TCustomArray)
 public:
  using TArrayOfValeurs::TArrayOfValeurs;

  // A new empty array growing by 100, allowing duplicates or not, kept sorted or not.
  template <class T = TArrayOfCardinal>
  static Ptr<T> Creer(bool ADoublonsAutorises, bool AToujoursTrie) {
    Ptr<T> tableau = Nouveau<T>(true);
    tableau->SetToujoursTrie(AToujoursTrie);
    tableau->SetDoublonsAutorises(ADoublonsAutorises);
    return tableau;
  }
  // The elements, in order.
  TCardinalDynArray VersTableau();
};

// Article numbers: Cardinals whose class says what they number.
class TArrayOfNumero : public TArrayOfCardinal {
  KS_CLASSE_DECLAREE(TArrayOfNumero, TArrayOfCardinal)
 public:
  using TArrayOfCardinal::TArrayOfCardinal;
};

// Declares the meta-information read by name: the three link and
// instantiation interfaces, then TArrayOfString, TArrayOfCardinal and
// TArrayOfNumero with their element type.
void DeclarerMetaInfoTableaux();

}  // namespace ks
