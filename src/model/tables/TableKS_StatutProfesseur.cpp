#include "model/tables/TableKS_StatutProfesseur.h"

#include <cmath>

#include "model/valeurs/Arrondis.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeStatutProfesseur, Ident, Nom, Quotite, T1, T2Forfait, T3, Defaut, QuotiteHebdomadaire,
               MaxT1ParSemaine, MaxT1ParCycle, DomaineApplication)

const TSchemaTable& TXiStatutProfesseur_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiStatutProfesseur"),
      .Index = {IndexUnique({"Nom"}), IndexNonUnique({"Defaut"})},
  };
  return schema;
}

void TXiStatutProfesseur::Vider() {
  TXiStatutProfesseur_Base::Vider();
  FStatutsSysteme.Clear();
}

uint32_t TXiStatutProfesseur::NumeroStatutParDefaut() {
  // From the key True on: a byte other than 0 and 1 sorts after True and is set too.
  TypeStatutProfesseur cle{};
  cle.Defaut = true;
  TParcoursIndexXi<TypeStatutProfesseur> parcours;
  IndexDefaut()->PositionnerSurCle(cle, 1, parcours);
  for (TArticle<TypeStatutProfesseur>* statut : parcours)
    if (statut->Contenu.Defaut) return statut->Entete.FNumero;
  return 0;
}

int32_t TXiStatutProfesseur::QuotiteRestante(uint32_t ANumero) const {
  const auto* s = static_cast<const TypeStatutProfesseur*>(GetDonneesArticle(ANumero));
  return s ? s->Quotite - s->T1 - s->T3 - s->T2Forfait : 0;
}

double TXiStatutProfesseur::Rapport(uint32_t ANumero) const {
  if (ANumero == 0) return 0;
  TypeStatutProfesseur s;
  LireArticle(ANumero, s);
  if (s.T1 <= 0) return 0;
  return double(s.Quotite - s.T1 - s.T3 - s.T2Forfait) / double(s.T1);
}

int32_t TXiStatutProfesseur::ValeurSelonRapport(uint32_t ANumero, int32_t AValeur) const {
  return ArrondiPair(Rapport(ANumero) * AValeur);
}

uint32_t TXiStatutProfesseur::StatutParRapport(int32_t AValeur) const {
  uint32_t meilleur = 0;
  double meilleureDistance = AValeur;
  for (uint32_t numero : GetNumerosArticles()) {
    // Only a distance below the best so far (AValeur at first) counts, so
    // nothing qualifies for AValeur 0 or below; an exact match ends the search.
    const double distance = std::fabs(Rapport(numero) * 10000.0 - AValeur);
    if (distance < meilleureDistance) {
      if (distance == 0) return numero;
      meilleureDistance = distance;
      meilleur = numero;
    }
  }
  return meilleur;
}

void TXiStatutProfesseur::InitialiserNouveau(TypeStatutProfesseur& ARecord) {
  TXiStatutProfesseur_Base::InitialiserNouveau(ARecord);
  ARecord.QuotiteHebdomadaire = 2100;
  ARecord.MaxT1ParSemaine = 0;
  ARecord.MaxT1ParCycle = 0;
  ARecord.DomaineApplication.AjouterIntervalle(1, 41);
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeStatutProfesseur)

}  // namespace ks
