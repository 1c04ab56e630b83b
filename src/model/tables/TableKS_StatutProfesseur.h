// The teacher statuses: each gives a teacher's yearly service (Quotite) and
// how it divides into hours of three kinds (T1, T2 flat part, T3). One status
// may be the default that new teachers get. The statuses a new base is made
// with are system statuses: the table keeps their numbers, refuses to modify
// or delete them, and forgets them when it is emptied.
//
// The ratio of a status is (Quotite - T1 - T3 - T2Forfait) / T1: how many
// hours of the second kind each hour of the first kind brings.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeStatutProfesseur {
  uint32_t Ident = 0;
  QString Nom;                      // unique
  int32_t Quotite = 0;              // yearly service
  int32_t T1 = 0;                   // part in hours of the first kind
  int32_t T2Forfait = 0;            // flat part in hours of the second kind
  int32_t T3 = 0;                   // part in hours of the third kind
  Boolean Defaut;                   // the status new teachers get
  int32_t QuotiteHebdomadaire = 0;  // weekly service
  int32_t MaxT1ParSemaine = 0;      // 0: no limit
  int32_t MaxT1ParCycle = 0;        // 0: no limit
  TypeDomaine DomaineApplication;   // the weeks the status applies to
};
KS_TYPE_RECORD_DECLAREE(TypeStatutProfesseur)

KS_TABLE_EXTERNE(TypeStatutProfesseur)
class TXiStatutProfesseur_Base : public TXiSchema<TypeStatutProfesseur> {
  KS_TABLE_SCHEMA(TXiStatutProfesseur_Base, TypeStatutProfesseur)
  // The status of that name; 0 when none.
  uint32_t NumeroParNom(const QString& ANom) { return TrouverPremier(IndexNom(), ANom); }

  TIndexComparaison<TypeStatutProfesseur>* IndexNom() const { return Index(0); }
  TIndexComparaison<TypeStatutProfesseur>* IndexDefaut() const { return Index(1); }
};

class TXiStatutProfesseur : public TXiStatutProfesseur_Base {
  KS_TABLE(TXiStatutProfesseur, TXiStatutProfesseur_Base)
  // Any status but a system one.
  bool ArticleModifiable(uint32_t ANumero) override { return !FStatutsSysteme.Contains(ANumero); }
  bool ArticleSupprimable(uint32_t ANumero) override { return !FStatutsSysteme.Contains(ANumero); }
  // Empties the table and forgets the system statuses.
  void Vider() override;

  // Makes ANumero a system status (the initial rows of a new base do).
  void AjouterStatutSysteme(uint32_t ANumero) { FStatutsSysteme.Add(ANumero); }
  bool EstStatutSysteme(uint32_t ANumero) const { return FStatutsSysteme.Contains(ANumero); }
  // The first status of the index Defaut whose Defaut is set; 0 when none.
  uint32_t NumeroStatutParDefaut();
  // Quotite - T1 - T3 - T2Forfait; 0 for a missing status.
  int32_t QuotiteRestante(uint32_t ANumero) const;
  // QuotiteRestante / T1 as a real; 0 when ANumero is 0 or T1 is not above
  // 0. EExceptionArticleInexistant for another number that is no status.
  double Rapport(uint32_t ANumero) const;
  // Rapport(ANumero) x AValeur to the nearest integer, halves to even.
  int32_t ValeurSelonRapport(uint32_t ANumero, int32_t AValeur) const;
  // The status whose Rapport x 10000 is nearest to AValeur: statuses in
  // number order, the distance must be below AValeur itself, an exact match
  // answers at once, the first of equal distances wins; 0 when none (always
  // for AValeur 0 or below).
  uint32_t StatutParRapport(int32_t AValeur) const;
  // The name; empty when the status does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeStatutProfesseur::Nom); }

 protected:
  // QuotiteHebdomadaire 2100, no weekly or cycle limit, weeks 1 to 41.
  void InitialiserNouveau(TypeStatutProfesseur& ARecord) override;

 private:
  TypeEnsembleCardinal FStatutsSysteme;
};

}  // namespace ks
