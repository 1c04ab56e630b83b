// Fuzz target of the news feed as the service sends it: the bytes are the
// answer. Whatever they hold, the cache is replaced or left as it was, a
// cache written reads back, and no menu entry it gives links elsewhere than
// http or https.
#include <QFile>
#include <QTemporaryDir>

#include "core/testing/Fuzz.h"
#include "messaging/infosdyn/InfosDynamiques.h"

using namespace ks;

namespace {

bool LiensWeb(const std::vector<TMenuRSS>& AMenus) {
  for (const TMenuRSS& menu : AMenus) {
    if (!menu.Lien.isEmpty() && !menu.Lien.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) return false;
    if (!LiensWeb(menu.FMenus)) return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(InfosDynamiques) {
  static QTemporaryDir dossier;
  const QString cache = dossier.path() + QStringLiteral("/CacheInfosDyn.xml");
  QFile::remove(cache);
  if (!RemplacerCacheInfosDynamiques(cache, fuzz::Octets(Donnees, Taille))) {
    KS_FUZZ_VERIFIER(!QFile::exists(cache));
    return;
  }
  TInfosDynamiques infos(cache);
  KS_FUZZ_VERIFIER(infos.ChargerCache());
  KS_FUZZ_VERIFIER(LiensWeb(infos.Menus()));
  for (const TMessageRSS& message : infos.Messages())
    KS_FUZZ_VERIFIER(!message.Guid.isEmpty() && !message.Description.isEmpty() && message.FCibles);
}

KS_FUZZ_GRAINES(InfosDynamiques) {
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><InfosDynamiques><LastBuiltDate>d</LastBuiltDate><channel>"
      "<style version=\"1\">b{}</style><item><guid>a</guid><description>t</description><priority>2</priority>"
      "<target>prof,tous</target></item></channel><menus><menu><title>S</title><link>https://e.fr/</link></menu>"
      "<menu><title>A</title><menus><menu><title>B</title><link>file:///x</link></menu></menus></menu></menus>"
      "</InfosDynamiques>"));
}
