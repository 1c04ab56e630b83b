// The seven short lists the people tables point to by article number:
// civilities, countries (with their nationality), provinces, insurances,
// admission modes, reasons for not contributing to a mutual insurer and
// mutual insurers. Each table declares no reference and gives a new row
// cleared; every name (or label) index is unique, so two rows never share a
// name, two empty names included (countries may share a code).
//
// Deletion: a civility, country, province or admission mode that a declared
// reference points to is not deletable; insurances, contribution reasons and
// mutual insurers keep the engine's answer (their services clear the
// students' references first).
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

// A civility: the title of a person.
struct TypeCivilite {
  uint32_t Ident = 0;
  QString Nom;  // the civility
};
KS_TYPE_RECORD(TypeCivilite, Ident, Nom)

class TXiCivilite_Base : public TXiSchema<TypeCivilite> {
  KS_CLASSE(TXiCivilite_Base, TXiSchema<TypeCivilite>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiCivilite_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypeCivilite>* IndexNom() const { return Index(0); }
};

class TXiCivilite : public TXiCivilite_Base {
  KS_CLASSE(TXiCivilite, TXiCivilite_Base)
 public:
  using TXiCivilite_Base::TXiCivilite_Base;

  // Nom; empty when the row does not exist.
  QString Nom(uint32_t ANumero) const;
  // Only a row no declared reference points to can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

// A country and the nationality of its people.
struct TypePays {
  uint32_t Ident = 0;
  QString Code;         // code of the country
  QString Nom;          // name of the country
  QString Nationalite;  // the nationality of its people
};
KS_TYPE_RECORD(TypePays, Ident, Code, Nom, Nationalite)

class TXiPays_Base : public TXiSchema<TypePays> {
  KS_CLASSE(TXiPays_Base, TXiSchema<TypePays>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiPays_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypePays>* IndexCode() const { return Index(0); }
  TIndexComparaison<TypePays>* IndexNom() const { return Index(1); }
  TIndexComparaison<TypePays>* IndexNationalite() const { return Index(2); }
};

class TXiPays : public TXiPays_Base {
  KS_CLASSE(TXiPays, TXiPays_Base)
 public:
  using TXiPays_Base::TXiPays_Base;

  // Nom; empty when the row does not exist.
  QString Nom(uint32_t ANumero) const;
  // Nationalite; empty when the row does not exist.
  QString Nationalite(uint32_t ANumero) const;
  // Only a row no declared reference points to can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

// A province (a region of a country).
struct TypeProvince {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD(TypeProvince, Ident, Nom)

class TXiProvince_Base : public TXiSchema<TypeProvince> {
  KS_CLASSE(TXiProvince_Base, TXiSchema<TypeProvince>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiProvince_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypeProvince>* IndexNom() const { return Index(0); }
};

class TXiProvince : public TXiProvince_Base {
  KS_CLASSE(TXiProvince, TXiProvince_Base)
 public:
  using TXiProvince_Base::TXiProvince_Base;

  // Nom; empty when the row does not exist.
  QString Nom(uint32_t ANumero) const;
  // Only a row no declared reference points to can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

// An insurance company.
struct TypeAssurance {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD(TypeAssurance, Ident, Nom)

class TXiAssurance_Base : public TXiSchema<TypeAssurance> {
  KS_CLASSE(TXiAssurance_Base, TXiSchema<TypeAssurance>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiAssurance_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypeAssurance>* IndexNom() const { return Index(0); }
};

class TXiAssurance : public TXiAssurance_Base {
  KS_CLASSE(TXiAssurance, TXiAssurance_Base)
 public:
  using TXiAssurance_Base::TXiAssurance_Base;

  // Nom; empty when the row does not exist.
  QString Nom(uint32_t ANumero) const;
};

// A mode of admission of a student.
struct TypeModaliteAdmission {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD(TypeModaliteAdmission, Ident, Libelle)

class TXiModaliteAdmission_Base : public TXiSchema<TypeModaliteAdmission> {
  KS_CLASSE(TXiModaliteAdmission_Base, TXiSchema<TypeModaliteAdmission>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiModaliteAdmission_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypeModaliteAdmission>* IndexLibelle() const { return Index(0); }
};

class TXiModaliteAdmission : public TXiModaliteAdmission_Base {
  KS_CLASSE(TXiModaliteAdmission, TXiModaliteAdmission_Base)
 public:
  using TXiModaliteAdmission_Base::TXiModaliteAdmission_Base;

  // Libelle; empty when the row does not exist.
  QString Libelle(uint32_t ANumero) const;
  // Only a row no declared reference points to can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

// A reason for which a student does not contribute to a mutual insurer.
struct TypeMotifCotisation {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD(TypeMotifCotisation, Ident, Nom)

class TXiMotifCotisation_Base : public TXiSchema<TypeMotifCotisation> {
  KS_CLASSE(TXiMotifCotisation_Base, TXiSchema<TypeMotifCotisation>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiMotifCotisation_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypeMotifCotisation>* IndexNom() const { return Index(0); }
};

class TXiMotifCotisation : public TXiMotifCotisation_Base {
  KS_CLASSE(TXiMotifCotisation, TXiMotifCotisation_Base)
 public:
  using TXiMotifCotisation_Base::TXiMotifCotisation_Base;

  // Nom; empty when the row does not exist.
  QString Nom(uint32_t ANumero) const;
};

// A mutual insurer.
struct TypeMutuelle {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD(TypeMutuelle, Ident, Nom)

class TXiMutuelle_Base : public TXiSchema<TypeMutuelle> {
  KS_CLASSE(TXiMutuelle_Base, TXiSchema<TypeMutuelle>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiMutuelle_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypeMutuelle>* IndexNom() const { return Index(0); }
};

class TXiMutuelle : public TXiMutuelle_Base {
  KS_CLASSE(TXiMutuelle, TXiMutuelle_Base)
 public:
  using TXiMutuelle_Base::TXiMutuelle_Base;

  // Nom; empty when the row does not exist.
  QString Nom(uint32_t ANumero) const;
};

}  // namespace ks
