// Fuzz target of the stored messages' reading: any bytes as the text of a
// list, and as a store's document. A read either raises an Exception or
// gives lists of results that write a text reading back the same; a store
// that does not load leaves the messages as they were.
#include <memory>

#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "model/serveur/MessagesAEnvoyer.h"

namespace ks::messages_a_envoyer_fuzz {

QStringList TextesMAEF(TListeMessagesParDestinataire* AListe) {
  QStringList textes;
  for (const Ptr<IResultat>& m : AListe->Messages()) textes << m->GetMessage();
  return textes;
}

// A list read writes a text that reads back into the same messages; nothing
// more when a value cannot be written (it holds the separator).
void VerifierListeMAEF(TListeMessagesParDestinataire* AListe) {
  QString texte;
  try {
    texte = TFormateurTexteMessages::EcrireListe(AListe);
  } catch (const EWriteError&) {
    return;
  }
  const Ptr<TListeMessagesParDestinataire> relue = TFormateurTexteMessages::LireListe(texte);
  KS_FUZZ_VERIFIER(TextesMAEF(relue.get()) == TextesMAEF(AListe));
  KS_FUZZ_VERIFIER(TFormateurTexteMessages::EcrireListe(relue.get()) == texte);
}

}  // namespace ks::messages_a_envoyer_fuzz

KS_FUZZ_GRAINES(MessagesAEnvoyer) {
  Graines.append(QByteArray("\xEF\xBB\xBF" "2|TMESSAGEECHECSAUVEGARDE|0|14:05|TMESSAGEMISEAJOURCLIENTSPECIFIQUE|1|"
                            "TMESSAGEREINITIALISATIONPROFILS|0|Client|1.0|2.0|POSTE|2023-03-15T12:00:00|"));
  Graines.append(QByteArray("<ROOT><MESSAGES><MESSAGE><CLE>/b/Lycee.kal|00_0000002a</CLE><LISTE>1|"
                            "TMESSAGEECHECARCHIVAGE|0|03/03/2025|</LISTE></MESSAGE></MESSAGES></ROOT>"));
}

KS_FUZZ(MessagesAEnvoyer) {
  using namespace ks;
  using namespace ks::messages_a_envoyer_fuzz;
  DeclarerMetaInfoMessagesAEnvoyer();
  const QByteArray octets(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  // The bytes as a list's text.
  Ptr<TListeMessagesParDestinataire> liste;
  try {
    liste = TFormateurTexteMessages::LireListe(QString::fromUtf8(octets));
  } catch (const Exception&) {
  }
  if (liste) VerifierListeMAEF(liste.get());
  // The bytes as a store's document.
  std::unique_ptr<TDocumentXml> document;
  try {
    document = TDocumentXml::ChargerOctets(octets);
  } catch (const Exception&) {
    return;
  }
  if (!document || !document->ElementDocument()) return;
  TListeMessagesAEnvoyer messages;
  messages.SetRacinePersistance(document->ElementDocument());
  try {
    messages.Charger();
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(messages.Messages().empty());
    return;
  }
  for (const auto& [cle, lue] : messages.Messages()) {
    KS_FUZZ_VERIFIER(!cle.isEmpty());
    VerifierListeMAEF(lue.get());
  }
}
