// The typologies of courses (lecture, practical work...). One typology is
// the default that every course gets unless it says otherwise ("Aucun" in a
// new base); the table keeps its number. The default typology cannot be
// deleted: courses would otherwise be given a dead number, or an unrelated
// typology once the number is given again.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeTypologieCours {
  uint32_t Ident = 0;
  TColor Couleur = 0;
  QString Nom;  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeTypologieCours)

KS_TABLE_EXTERNE(TypeTypologieCours)
class TXiTypologieCours_Base : public TXiSchema<TypeTypologieCours> {
  KS_TABLE_SCHEMA(TXiTypologieCours_Base, TypeTypologieCours)
  // The typology of that name; 0 when none.
  uint32_t NumeroParNom(const QString& ANom) { return TrouverPremier(IndexNom(), ANom); }

  TIndexComparaison<TypeTypologieCours>* IndexNom() const { return Index(0); }
};

class TXiTypologieCours : public TXiTypologieCours_Base {
  KS_TABLE(TXiTypologieCours, TXiTypologieCours_Base)
  // The default typology; 0 until the initial rows set it, and after Vider.
  uint32_t NumeroTypologieParDefaut() const { return FNumeroTypologieParDefaut; }
  void SetNumeroTypologieParDefaut(uint32_t ANumero) { FNumeroTypologieParDefaut = ANumero; }

  // Any typology but the default one can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override;
  // Empties the table; no typology is the default any more.
  void Vider() override;

  // The typology exists and its name is not NomAucun().
  bool EstRenseignee(uint32_t ANumero) const;
  // Every typology in name order, the default one left out.
  TCardinalDynArray IdentsHorsDefaut();
  // "Aucun", read from the program's texts at each call.
  static QString NomAucun();
  static TColor CouleurParDefaut() { return clBtnFace; }

 protected:
  // Couleur clBtnFace.
  void InitialiserNouveau(TypeTypologieCours& ARecord) override;

 private:
  uint32_t FNumeroTypologieParDefaut = 0;
};

}  // namespace ks
