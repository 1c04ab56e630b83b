// Orders for tests (tests and fuzz targets only; they are not registered in
// the product: DeclarerOrdresEssai registers them).
//
// TRequeteEssai: request fields Nombre (Integer), Texte (string), Octets
// (byte array); answer fields Double (Integer) and Retour (byte array). Its
// execution answers Double = 2 * Nombre and Retour = Octets reversed; Texte
// chooses the outcome: "exception" raises a plain Exception "Refus : <Nombre>",
// "serialisable" raises EExceptionSerialisableAvecTitre("Refus sérialisable",
// "Titre"), "erreur" answers a TErreur "Erreur demandée", anything else nil.
// Trace records the hooks and the execution in order; ContexteLu the
// serialisation context the reading formatter had.
//
// TCommandeEssai: one request field Valeur (Integer); its execution counts.
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>

#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "network/orders/OrdreReseau.h"

namespace ks::test {

// The bytes of the values of an order as the binary formatter writes them: a
// formatter string (its 4-byte byte count, then its UTF-8 bytes), an Integer
// (4 bytes, little-endian), a Boolean (1 byte).
inline QByteArray ChaineFil(const QString& ATexte) {
  const QByteArray utf8 = ATexte.toUtf8();
  const int32_t n = int32_t(utf8.size());
  return QByteArray(reinterpret_cast<const char*>(&n), 4) + utf8;
}
inline QByteArray EntierFil(int32_t AValeur) { return QByteArray(reinterpret_cast<const char*>(&AValeur), 4); }
inline QByteArray BooleenFil(bool AValeur) { return QByteArray(1, AValeur ? '\1' : '\0'); }

class TRequeteEssai : public TRequeteReseau {
  KS_CLASSE(TRequeteEssai, TRequeteReseau)
 public:
  explicit TRequeteEssai(bool AutoLiberation = false) : TRequeteReseau(AutoLiberation) {}
  explicit TRequeteEssai(IInterlocuteur* AContexte) : TRequeteReseau(AContexte) {}

  void Traiter(Ptr<IResultat>& AResultat) override {
    Trace += QStringLiteral("T");
    if (Texte == QStringLiteral("exception")) throw Exception(QStringLiteral("Refus : %1").arg(Nombre));
    if (Texte == QStringLiteral("serialisable"))
      throw EExceptionSerialisableAvecTitre(QStringLiteral("Refus sérialisable"), QStringLiteral("Titre"));
    Double = 2 * Nombre;
    Retour.assign(Octets.rbegin(), Octets.rend());
    AResultat = Texte == QStringLiteral("erreur") ? Ptr<IResultat>(Nouveau<TErreur>(QStringLiteral("Erreur demandée")))
                                                  : Ptr<IResultat>();
  }
  void AvantTraitement() override { Trace += QStringLiteral("A"); }
  void ApresTraitement() override { Trace += QStringLiteral("P"); }

  void SerialiserRequete(IFormatter* AFormateur) override {
    TRequeteReseau::SerialiserRequete(AFormateur);
    AFormateur->EcrireInteger(Nombre);
    AFormateur->EcrireString(Texte);
    EcrireTableauOctets(AFormateur, Octets);
  }
  void DeserialiserRequete(IFormatter* AFormateur) override {
    TRequeteReseau::DeserialiserRequete(AFormateur);
    ContexteLu = AFormateur->GetContexteSerialisation();
    AFormateur->LireInteger(Nombre);
    AFormateur->LireString(Texte);
    LireTableauOctets(AFormateur, Octets);
  }
  void SerialiserReponse(IFormatter* AFormateur) override {
    TRequeteReseau::SerialiserReponse(AFormateur);
    AFormateur->EcrireInteger(Double);
    EcrireTableauOctets(AFormateur, Retour);
  }
  void DeserialiserReponse(IFormatter* AFormateur) override {
    TRequeteReseau::DeserialiserReponse(AFormateur);
    ContexteLu = AFormateur->GetContexteSerialisation();
    AFormateur->LireInteger(Double);
    LireTableauOctets(AFormateur, Retour);
  }

  int32_t Nombre = 0;
  QString Texte;
  TByteDynArray Octets;
  int32_t Double = 0;
  TByteDynArray Retour;
  QString Trace;
  Ptr<IInterface> ContexteLu;

 protected:
  void Destroy() override {
    ContexteLu = nullptr;
    TRequeteReseau::Destroy();
  }
};

class TCommandeEssai : public TCommandeReseau {
  KS_CLASSE(TCommandeEssai, TCommandeReseau)
 public:
  explicit TCommandeEssai(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  explicit TCommandeEssai(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) {}

  void Traiter(Ptr<IResultat>& AResultat) override {
    ++Executions;
    AResultat = nullptr;
  }
  void SerialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::SerialiserRequete(AFormateur);
    AFormateur->EcrireInteger(Valeur);
  }
  void DeserialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::DeserialiserRequete(AFormateur);
    AFormateur->LireInteger(Valeur);
  }

  int32_t Valeur = 0;
  int32_t Executions = 0;
};

// Registers the test orders (any number of times).
inline void DeclarerOrdresEssai() {
  TRequeteEssai::Class().DeclarerMetaInfoClasse();
  TCommandeEssai::Class().DeclarerMetaInfoClasse();
}

}  // namespace ks::test
