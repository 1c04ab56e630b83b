// The member of the serialisable array family whose elements are object
// references (TCustomArray gives the settings and the stored form). When the
// array owns its elements (LibererElements), an element cleared, replaced or
// deleted is freed; a moved one is not.
//
// Ownership and threads: as every array (TableauxSerialisables.h).
#pragma once

#include "core/serialisation/TableauxSerialisables.h"
#include "model/objets/ParametreObject.h"

namespace ks {

class TArrayOfObject;

// Walks an array of objects: MoveNext, then Current.
class TIterateurArrayOfObject {
 public:
  explicit TIterateurArrayOfObject(TArrayOfObject* ATableau) : FTableau(ATableau) {}

  // Goes to the next place; whether it holds an element.
  bool MoveNext();
  // The element at the current place.
  TObject* Current() const;

 private:
  TArrayOfObject* FTableau;  // not owned
  int32_t FIndiceCourant = -1;
};

class TArrayOfObject : public TCustomArray {
  KS_CLASSE(TArrayOfObject, TCustomArray)
 public:
  using TCustomArray::TCustomArray;

  int32_t GetNombreElements() override { return int32_t(FElements.size()); }
  void SetNombreElements(int32_t ANombre) override;
  int32_t GetTaille() override { return FTaille; }
  void SetTaille(int32_t ATaille) override;
  void ViderElement(int32_t APosition) override;
  int32_t ComparerElements(int32_t I, int32_t J, int32_t AMode, IInterface* AParam) override;
  void SerialiserElement(int32_t APosition, IFormatter* AFormateur,
                         const TCustomFormatSerialisationClass& AFormat) override;
  int32_t DeserialiserElement(int32_t APosition, IFormatter* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat) override;
  void Supprimer(int32_t APosition) override;
  bool EstNul(int32_t APosition) override;
  // Also the count and the same references (the objects are shared, not copied); the capacity becomes the source's count.
  void Assign(TCustomArray* ASource) override;
  void AjouterTout(TCustomArray* ASource) override;
  void SupprimerTout(TCustomArray* ASource) override;
  void Echanger(int32_t I, int32_t J) override;
  void Deplacer(int32_t ADe, int32_t AVers) override;
  void GetElementParametre(int32_t APosition, IInterface* AParametre) override;
  void SetElementParametre(int32_t APosition, IInterface* AParametre) override;
  void InsererParametre(IInterface* AParametre, int32_t APosition) override;
  int32_t AjouterParametre(IInterface* AParametre) override;
  int32_t SupprimerParametre(IInterface* AParametre, int32_t ANombre) override;
  bool ChercherParametre(IInterface* AParametre, int32_t AMode, bool AEnAvant, int32_t ADebut, int32_t& APosition,
                         IInterface* AParam) override;

  // The element; nil outside 0..count-1.
  TObject* GetElement(int32_t APosition) const;
  // Replaces the element; nothing when the array stays sorted or outside 0..count-1.
  void SetElement(int32_t APosition, TObject* AValeur);
  // Inserts AValeur at APosition (count appends); nothing when the array stays sorted or outside 0..count.
  void Inserer(TObject* AValeur, int32_t APosition);
  // Appends AValeur, or puts it in its sorted place when the array stays
  // sorted (a refused duplicate answers the existing element's position).
  int32_t Ajouter(TObject* AValeur);
  // Deletes AValeur at most ANombre times (-1: every time); the number deleted.
  int32_t SupprimerValeur(TObject* AValeur, int32_t ANombre);
  // Deletes every AValeur; whether one was there.
  bool RetirerValeur(TObject* AValeur);
  // Searches AValeur from ADebut, forwards or backwards, under AMode and
  // AParam: a bisection when the array is sorted by exactly them, else a
  // linear search. APosition: the place found, else the insertion place
  // (bisection) or one past the end searched (linear).
  bool Chercher(TObject* AValeur, int32_t AMode, bool AEnAvant, int32_t ADebut, int32_t& APosition,
                IInterface* AParam) const;
  // The same under the array's own order.
  bool Chercher(TObject* AValeur, bool AEnAvant, int32_t ADebut, int32_t& APosition) const;
  // Walks the elements.
  TIterateurArrayOfObject GetEnumerator() { return TIterateurArrayOfObject(this); }

  // Class methods.
  // The value type of object references.
  static Ptr<IMetaInfo> DeclarerMetaInfoElement(const TCustomArrayClass& Self);

 private:
  // Inserts without the checks of Inserer (position already valid).
  void InsererA(TObject* AValeur, int32_t APosition);

  std::vector<TObject*> FElements;  // the count is its size; owned when LibererElements
  int32_t FTaille = 0;             // the capacity, never below the count
};

}  // namespace ks
