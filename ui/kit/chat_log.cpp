/*
 * Gives a new line the next serial, then copies its text, colour and serial into a history record,
 * so both lists share one numbering.
 */
#include "ui/kit/chat_log.h"

namespace r6m {

uint32_t PushChat(ChatLog& log, std::pair<double, ChatText> line, int type,
                  std::vector<std::string> links, int infoType) {
  log.lines.push_back(std::move(line));
  ChatText& shown = log.lines.back().second;
  shown.serial = ++log.serial;

  ChatRecord record;
  record.type = type < 0 ? infoType : type;
  record.text = shown.text;
  record.colour = shown.colour;
  record.links = std::move(links);
  record.serial = shown.serial;
  log.records.push_back(std::move(record));
  // Each call adds one record, so dropping the single oldest restores the limit.
  if (log.records.size() > kChatHistoryLimit) log.records.erase(log.records.begin());
  return shown.serial;
}

}  // namespace r6m
