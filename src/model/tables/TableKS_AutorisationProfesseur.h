// Teacher authorisation profiles: named sets of rights that apply to
// teachers, one rubric per way of connecting (AutorisationModeProfesseur.h).
// One profile at most is the predefined one: the index on the origin holds
// only predefined rows, as unique members; the predefined profile can be
// neither modified nor deleted through the services.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "database/xi/IndexXi.h"
#include "model/tables/AutorisationModeProfesseur.h"
#include "model/tables/SchemaTable.h"

namespace ks {

// --- the table ---------------------------------------------------------------------------

// One teacher authorisation profile.
struct TypeAutorisationProfesseur {
  uint32_t Ident = 0;
  TypeOrigineCreationAutorisationProfesseur OrigineCreation =
      TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
  QString Libelle;  // unique
  TypeModeAutorisationProfesseur Autorisations;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseur)

KS_TABLE_EXTERNE(TypeAutorisationProfesseur)
class TXiAutorisationProfesseur_Base : public TXiSchema<TypeAutorisationProfesseur> {
  KS_TABLE_SCHEMA(TXiAutorisationProfesseur_Base, TypeAutorisationProfesseur)
  // The indexes, then the origin index's own membership rule.
  void AfterConstruction() override;
  // Whether (and how) ARecord belongs to the origin index.
  virtual TypeModeIndexation AppartenanceOrigineCreation(const TypeAutorisationProfesseur& ARecord) = 0;

  TIndexComparaison<TypeAutorisationProfesseur>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeAutorisationProfesseur>* IndexOrigineCreation() const { return Index(1); }

 private:
  static TypeModeIndexation ModeOrigineCreation(void* AContexte, const void* ARecord);
};

class TXiAutorisationProfesseur : public TXiAutorisationProfesseur_Base {
  KS_TABLE(TXiAutorisationProfesseur, TXiAutorisationProfesseur_Base)
  // A unique member for the predefined profile, no member otherwise.
  TypeModeIndexation AppartenanceOrigineCreation(const TypeAutorisationProfesseur& ARecord) override;
  // Only an existing profile that is not the predefined one.
  bool ArticleModifiable(uint32_t ANumero) override;
  bool ArticleSupprimable(uint32_t ANumero) override;

  // The profile of origin AOrigine when that origin is indexed (the
  // predefined one); 0 otherwise and when none.
  uint32_t NumeroParOrigineCreation(TypeOrigineCreationAutorisationProfesseur AOrigine);
  // The predefined profile; 0 when none.
  uint32_t NumeroProfilPredefini() {
    return NumeroParOrigineCreation(TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1);
  }
  // The name; empty when the profile does not exist (the label getter).
  QString LibelleProfil(uint32_t ANumero) const { return ChampDe(ANumero, &TypeAutorisationProfesseur::Libelle); }

 protected:
  // A user's profile named "", no right on the client program, the web
  // space's defaults (DroitsParDefautEspaceWeb).
  void InitialiserNouveau(TypeAutorisationProfesseur& ARecord) override;
};

}  // namespace ks
