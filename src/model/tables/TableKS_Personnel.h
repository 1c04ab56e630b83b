// The staff members who are neither teachers nor students: attendants, kept
// only here, and copies of users of the users base who work in the base's
// web spaces. Two of the indexes hold only some rows, each unique among
// them: the named staff members by name and first names (attendants may be
// unnamed, and alike), and the users' copies by kind and user copy (every
// attendant has user copy 0).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "database/xi/IndexXi.h"
#include "model/sql/TextesCours.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypePersonnel {
  uint32_t Ident = 0;
  TypeGenrePersonnel Genre = TypeGenrePersonnel::GP_Appariteur;
  uint32_t NoTableExterne = 0;  // GP_CopieUtilisateur: the user copy it stands for; 0 otherwise
  TypeEspaceDuruvOvo EspacePNet = TypeEspaceDuruvOvo::EPN_Aucun;  // the web space worked in
  uint32_t NumeroCivilite = 0;
  QString Nom;
  QString Prenoms;
  QString Email;
  QString TelephoneFixe;
  TypeTelephonePortable TelephonePortable;
};
KS_TYPE_RECORD_DECLAREE(TypePersonnel)

KS_TABLE_EXTERNE(TypePersonnel)
class TXiPersonnel_Base : public TXiSchema<TypePersonnel> {
  KS_TABLE_SCHEMA(TXiPersonnel_Base, TypePersonnel)
  // The indexes, then the membership rules of the first two.
  void AfterConstruction() override;
  // Whether ARecord is in the index (Nom, Prenoms); in the index (Genre, NoTableExterne).
  virtual TypeModeIndexation AppartientIndexNomPrenoms(const TypePersonnel& ARecord) = 0;
  virtual TypeModeIndexation AppartientIndexGenreNoTableExterne(const TypePersonnel& ARecord) = 0;

  // The named staff member; 0 when none, and always for an empty name.
  uint32_t NumeroParNomPrenoms(const QString& ANom, const QString& APrenoms);
  // The staff member of that kind and user copy; 0 when none, and always for GP_Appariteur.
  uint32_t NumeroParGenreEtNoTableExterne(TypeGenrePersonnel AGenre, uint32_t ANoTableExterne);
  // The rows pointing to the user copy.
  TCardinalDynArray IdentsParNoTableExterne(uint32_t ANoTableExterne) {
    return TrouverNumeros(IndexNoTableExterne(), ANoTableExterne);
  }

  TIndexComparaison<TypePersonnel>* IndexNomPrenoms() const { return Index(0); }
  TIndexComparaison<TypePersonnel>* IndexGenreNoTableExterne() const { return Index(1); }
  TIndexComparaison<TypePersonnel>* IndexCivilite() const { return Index(2); }
  TIndexComparaison<TypePersonnel>* IndexNoTableExterne() const { return Index(3); }

 private:
  static TypeModeIndexation ModeNomPrenoms(void* AContexte, const void* ARecord);
  static TypeModeIndexation ModeGenreNoTableExterne(void* AContexte, const void* ARecord);
};

class TXiPersonnel : public TXiPersonnel_Base {
  KS_TABLE(TXiPersonnel, TXiPersonnel_Base)
  // A unique member when the name is not empty; not in the index otherwise.
  TypeModeIndexation AppartientIndexNomPrenoms(const TypePersonnel& ARecord) override;
  // A unique member unless an attendant; not in the index otherwise.
  TypeModeIndexation AppartientIndexGenreNoTableExterne(const TypePersonnel& ARecord) override;

  // The row exists and is of kind AGenre.
  bool EstDeGenre(uint32_t ANumero, TypeGenrePersonnel AGenre) const;
  // Every attendant, ascending.
  TCardinalDynArray NumerosAppariteurs() const;
};

}  // namespace ks
