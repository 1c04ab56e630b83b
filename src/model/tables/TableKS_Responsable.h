// The parents and other responsible persons of the students. A person is
// known by name, first names, first address line and civility together
// (unique); the links to students are rows of TableKS_RelationEleveResponsable.
// Every reference allows 0 and its corrector writes 0.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include <span>

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeResponsable {
  uint32_t Ident = 0;
  QString Nom;
  QString Prenoms;
  TypeAdresse Adresse;
  QString EMail;
  uint32_t NumeroSituation = 0;  // TableKS_Situation, 0: none
  uint32_t NumeroCivilite = 0;   // TableKS_Civilite, 0: none
  QString TelephoneFixe;
  Boolean PortableModifie;       // the mobile number has been changed
  TypeTelephonePortable TelephonePortable;
  QString TelephoneBureau;
  Boolean SMSAutorise;            // the person accepts SMS
  Boolean DestinataireEnvoiInfo;  // the person receives information mailings
  uint32_t NumeroProfession = 0;  // TableKS_Profession, 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeResponsable)

KS_TABLE_EXTERNE(TypeResponsable)
class TXiResponsable_Base : public TXiSchema<TypeResponsable> {
  KS_TABLE_SCHEMA(TXiResponsable_Base, TypeResponsable)
  // The person of that identity (all four fields compared); 0 when none.
  uint32_t NumeroParIdentite(const QString& ANom, const QString& APrenoms, const QString& AAdresse1,
                             uint32_t ANumeroCivilite) {
    return TrouverPremier(IndexIdentite(), ANom, APrenoms, AAdresse1, ANumeroCivilite);
  }
  // The persons of that civility, profession, situation, in index order.
  TCardinalDynArray IdentsParCivilite(uint32_t ANumeroCivilite) {
    return TrouverNumeros(IndexCivilite(), ANumeroCivilite);
  }
  TCardinalDynArray IdentsParProfession(uint32_t ANumeroProfession) {
    return TrouverNumeros(IndexProfession(), ANumeroProfession);
  }
  TCardinalDynArray IdentsParSituation(uint32_t ANumeroSituation) {
    return TrouverNumeros(IndexSituation(), ANumeroSituation);
  }

  TIndexComparaison<TypeResponsable>* IndexIdentite() const { return Index(0); }
  TIndexComparaison<TypeResponsable>* IndexVille() const { return Index(1); }
  TIndexComparaison<TypeResponsable>* IndexPays() const { return Index(2); }
  TIndexComparaison<TypeResponsable>* IndexIndicatif() const { return Index(3); }
  TIndexComparaison<TypeResponsable>* IndexCivilite() const { return Index(4); }
  TIndexComparaison<TypeResponsable>* IndexProfession() const { return Index(5); }
  TIndexComparaison<TypeResponsable>* IndexProvince() const { return Index(6); }
  TIndexComparaison<TypeResponsable>* IndexSituation() const { return Index(7); }
};

class TXiResponsable : public TXiResponsable_Base {
  KS_TABLE(TXiResponsable, TXiResponsable_Base)
  // Walks ANumeros in order: true at the first existing person who receives
  // the mailings (AEnvoiInfo) or accepts SMS (not AEnvoiInfo); false when
  // none does (missing persons are passed over).
  bool ExisteDestinataire(std::span<const uint32_t> ANumeros, bool AEnvoiInfo) const;
};

}  // namespace ks
