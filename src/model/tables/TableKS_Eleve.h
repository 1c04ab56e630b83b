// The students: identity, address and telephones, national and social
// security numbers, insurance, mutual insurer and contribution, birth, the
// data of the year, e-mail, publication and messaging flags, the owner of
// the row and the photo. Two students never share last name, first name,
// date of birth and national number together (empty national numbers
// included).
//
// A new student is published, receives the mailings, belongs to the
// connected user's copy and gets the configuration's default SMS prefix.
// Every reference allows 0; its corrector writes 0, the owner's too: losing
// a user copy never deletes the students that user owned.
//
// Threads: the main thread. Ownership: the base owns the table; the
// configuration is the base's, read at each new row.
#pragma once

#include "model/tables/SchemaTable.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

struct IConfigurationModele;

// A student's telephones.
struct TypeTelephoneEleve {
  QString Fixe;
  TypeTelephonePortable Portable;
};
KS_TYPE_RECORD_DECLAREE(TypeTelephoneEleve)

// A student's birth.
struct TypeInfoNaissance {
  TDateTime Date = 0;
  uint32_t NumeroLieu = 0;   // TableKS_Lieu, 0: none
  uint32_t Nationalite = 0;  // a country of TableKS_Pays, 0: none
  Boolean Sexe;              // true: a girl or woman
};
KS_TYPE_RECORD_DECLAREE(TypeInfoNaissance)

// A student's data of the year.
struct TypeInfoAnnee {
  Boolean Redoublant;
  QString Cursus;                        // the course of study, as a text
  uint32_t NumeroModaliteAdmission = 0;  // TableKS_ModaliteAdmission, 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeInfoAnnee)

struct TypeEleve {
  uint32_t Ident = 0;
  QString Identifiant;  // the external identifier (the imports' "UID")
  uint32_t NumeroCivilite = 0;
  QString Nom;
  QString NomJF;  // maiden name
  QString Prenom;
  TypeAdresse Adresse;
  TypeTelephoneEleve Telephone;
  QString NumeroNational;
  QString NumeroSecuriteS;
  QString CleSecuriteS;
  QString Commentaire;
  uint32_t NumeroAssurance = 0;
  uint32_t NumeroMutuelle = 0;
  TypeCotisation Cotisation = TypeCotisation::TC_Sans;
  uint32_t MotifCotisation = 0;  // why the student does not contribute
  QString NumeroContrat;
  TypeInfoNaissance InfoNaissance;
  TypeInfoAnnee InfoAnnee;
  QString Email;
  Boolean EstPublie;
  uint32_t Proprietaire = 0;  // a user copy, 0: none
  Boolean AvecReceptionSMS;
  Boolean DestinataireEnvoiInfo;
  uint32_t NumeroPhoto = 0;  // an external file, 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeEleve)

KS_TABLE_EXTERNE(TypeEleve)
class TXiEleve_Base : public TXiSchema<TypeEleve> {
  KS_TABLE_SCHEMA(TXiEleve_Base, TypeEleve)
  // The students whose field equals the number, in index order (the
  // services clear these references before deleting a list entry).
  TCardinalDynArray IdentsParAssurance(uint32_t ANumeroAssurance) {
    return TrouverNumeros(IndexAssurance(), ANumeroAssurance);
  }
  TCardinalDynArray IdentsParCivilite(uint32_t ANumeroCivilite) {
    return TrouverNumeros(IndexCivilite(), ANumeroCivilite);
  }
  TCardinalDynArray IdentsParProprietaire(uint32_t ANumeroCopieUtilisateur) {
    return TrouverNumeros(IndexProprietaire(), ANumeroCopieUtilisateur);
  }
  TCardinalDynArray IdentsParModaliteAdmission(uint32_t ANumeroModaliteAdmission) {
    return TrouverNumeros(IndexModaliteAdmission(), ANumeroModaliteAdmission);
  }
  TCardinalDynArray IdentsParMotifCotisation(uint32_t ANumeroMotif) {
    return TrouverNumeros(IndexMotifCotisation(), ANumeroMotif);
  }
  TCardinalDynArray IdentsParMutuelle(uint32_t ANumeroMutuelle) {
    return TrouverNumeros(IndexMutuelle(), ANumeroMutuelle);
  }

  TIndexComparaison<TypeEleve>* IndexIdentite() const { return Index(0); }
  TIndexComparaison<TypeEleve>* IndexNumeroNational() const { return Index(1); }
  TIndexComparaison<TypeEleve>* IndexIdentifiant() const { return Index(2); }
  TIndexComparaison<TypeEleve>* IndexNomDateNaissance() const { return Index(3); }
  TIndexComparaison<TypeEleve>* IndexNomPrenom() const { return Index(4); }
  TIndexComparaison<TypeEleve>* IndexLieuNationalite() const { return Index(5); }
  TIndexComparaison<TypeEleve>* IndexVille() const { return Index(6); }
  TIndexComparaison<TypeEleve>* IndexPays() const { return Index(7); }
  TIndexComparaison<TypeEleve>* IndexModaliteAdmission() const { return Index(8); }
  TIndexComparaison<TypeEleve>* IndexProprietaire() const { return Index(9); }
  TIndexComparaison<TypeEleve>* IndexIndicatif() const { return Index(10); }
  TIndexComparaison<TypeEleve>* IndexAssurance() const { return Index(11); }
  TIndexComparaison<TypeEleve>* IndexCivilite() const { return Index(12); }
  TIndexComparaison<TypeEleve>* IndexPhoto() const { return Index(13); }
  TIndexComparaison<TypeEleve>* IndexMotifCotisation() const { return Index(14); }
  TIndexComparaison<TypeEleve>* IndexMutuelle() const { return Index(15); }
  TIndexComparaison<TypeEleve>* IndexNationalite() const { return Index(16); }
  TIndexComparaison<TypeEleve>* IndexProvince() const { return Index(17); }
};

class TXiEleve : public TXiEleve_Base {
  KS_CLASSE_DECLAREE(TXiEleve, TXiEleve_Base)
 public:
  // AConfiguration (may be nil: no default prefix) is the base's, not owned.
  TXiEleve(TBaseXi* ABase, IConfigurationModele* AConfiguration) : TXiEleve_Base(ABase), FConfiguration(AConfiguration) {}

 protected:
  // Published, receiving the mailings, the connected user's copy as owner,
  // the configuration's default SMS prefix.
  void InitialiserNouveau(TypeEleve& ARecord) override;

 private:
  IConfigurationModele* FConfiguration;
};

}  // namespace ks
