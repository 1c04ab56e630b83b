// An exchange of the connection server as the listener leaves it for the
// main thread: the request line, the headers and the body given by the test,
// the local address 127.0.0.1:8080 and the client's (192.168.1.5:51000 unless
// the test names one).
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "http/server/EchangeConnexionHttp.h"

namespace ks::test {

inline Detenu<TEchangeConnexionHttp> EchangeEssai(const QByteArray& AMethode, const QString& AChemin,
                                           const QString& ARequete = {},
                                           const std::vector<std::pair<QByteArray, QByteArray>>& AEntetes = {},
                                           const QByteArray& ACorps = {}, const QString& ARacine = {},
                                           const TypeAdresseIP& AClient = {QStringLiteral("192.168.1.5"),
                                                                           QStringLiteral("51000"), true},
                                           bool AProxyConfiance = false) {
  Detenu<TEchangeConnexionHttp> echange = NouveauDetenu<TEchangeConnexionHttp>(ARacine);
  TypeUrlDecomposee url;
  url.Protocole = QStringLiteral("http");
  url.NomServeur = QStringLiteral("essai");
  url.PortTcp = 80;
  url.ParamUrl = AChemin;
  url.ExtraInfo = ARequete;
  echange->DefinirRequete(AMethode, 1, 1, url, {QStringLiteral("127.0.0.1"), QStringLiteral("8080"), true},
                          AClient);
  for (const auto& [nom, valeur] : AEntetes) echange->AjouterEnteteRequete(nom, valeur);
  echange->AjouterCorpsRecu(ACorps.constData(), ACorps.size());
  echange->InitialiserAdresses(AProxyConfiance);
  return echange;
}

}  // namespace ks::test
